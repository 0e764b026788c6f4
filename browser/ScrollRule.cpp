#include "ScrollRule.h"

int TopIndexAfterOpening(int top, int visible, int opened, int inserted) {
    const int above = opened - top + 1; // lines from the top of the view to the opened one
    const int over = inserted - (visible - above);
    if (over <= 0)
        return top;
    return over >= above ? opened : top + over;
}
