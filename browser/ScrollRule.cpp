// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScrollRule.h"

#include <algorithm>

int TopIndexAfterOpening(int top, int visible, int opened, int inserted) {
    // Without new lines nothing moves, even when the opened line lies
    // outside the view (scrolled away, then opened with Enter).
    if (inserted <= 0)
        return top;
    const int above = opened - top + 1; // lines from the top of the view to the opened one
    const int over = inserted - (visible - above);
    if (over <= 0)
        return top;
    return over >= above ? opened : top + over;
}

int TopIndexShowing(int top, int visible, int line) {
    if (line < top)
        return line;
    return line >= top + visible ? line - std::max(visible, 1) + 1 : top;
}

int WholeLines(int height, int lineHeight) {
    return height <= 0 || lineHeight <= 0 ? 0 : height / lineHeight;
}
