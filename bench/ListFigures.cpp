// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListFigures.h"

#include "Alternating.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "HeapCounter.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListSteps.h"
#include "MessageListView.h"
#include "PaintWatch.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Opens the selected group line and closes it again, each timed, into
// round; counts the heap its opening adds when countHeap.
void OpenAndCloseGroup(CBrowserWnd& browser, CPaintWatch& paints, int groupSize, bool countHeap,
                       CExpansionFigures& round) {
    CMessageList& list = browser.List();
    const int group = list.GetCurSel();
    const int linesBefore = list.GetCount();
    // Empty in the timed rounds: the counting operators run only while a CHeapCount exists, so its
    // mere presence would change the times.
    std::optional<CHeapCount> held;
    if (countHeap)
        held.emplace();
    round.expandGroupMs =
        Timed(browser, paints, "opening the group", [&] { browser.OnListDblClk(); });
    // Taken after Timed returns, so it covers the opening and the repaint that follows, blocks
    // freed in between subtracted.
    round.groupBytes = held ? held->Bytes() : 0;
    // Ends the count before anything else is done, so the closing below runs uncounted in this
    // round too.
    held.reset();
    // A difference of totals: 40 lines before and 5040 after give 5000 message lines, which must
    // equal groupSize for the times to describe the intended group.
    round.groupLines = list.GetCount() - linesBefore;
    Expect(round.groupLines == groupSize, "the largest group opened " +
                                              std::to_string(round.groupLines) +
                                              " message lines, not " + std::to_string(groupSize));
    // The closing below acts on the selected line through the same OnListDblClk call, so a moved
    // selection would make it act on another line.
    Expect(list.GetCurSel() == group, "the group's line lost the selection when it opened");

    round.collapseGroupMs =
        Timed(browser, paints, "closing the group", [&] { browser.OnListDblClk(); });
    // The total must be back where it began, or the next round would start from a longer list.
    Expect(list.GetCount() == linesBefore, "closing the group left " +
                                               std::to_string(list.GetCount() - linesBefore) +
                                               " lines more");
}

// One round, from the correspondent's line closed to closed again.
CExpansionFigures OneRound(CBrowserWnd& browser, CPaintWatch& paints,
                           const std::string& correspondent, int groupSize, bool countHeap) {
    CMessageList& list = browser.List();
    CExpansionFigures round;
    // Expects the correspondent closed, as the end of each round leaves it; if it were open, the
    // double click below would close it and the group would not be found.
    const int person = LineOf(list, LINE_CORRESPONDENT, correspondent, 0);
    list.SetCurSel(person);
    // The paint for the new selection is waited for here, so that it does not fall into the timed
    // step that follows.
    Redrawn(browser, paints, "selecting the correspondent");
    round.expandCorrespondentMs =
        Timed(browser, paints, "opening the correspondent", [&] { browser.OnListDblClk(); });

    // The group line is looked for below the correspondent and only after the opening, which is
    // what puts it in the list.
    list.SetCurSel(LineOf(list, LINE_FROM, FromLineText(correspondent), person + 1));
    Redrawn(browser, paints, "selecting the group");
    OpenAndCloseGroup(browser, paints, groupSize, countHeap, round);

    // The correspondent closes too, so that every round starts alike.
    list.SetCurSel(person);
    // The index in person still holds, because the lines opened and closed since then lie below
    // it.
    browser.OnListDblClk();
    Redrawn(browser, paints, "closing the correspondent");
    return round;
}

// The times of the steps from the top of the list to its bottom, a page
// at a time.
std::vector<double> ScrollPass(CBrowserWnd& browser, CPaintWatch& paints, int page) {
    CMessageListView& view = *browser.ListView();
    view.SetTopIndex(0);
    Redrawn(browser, paints, "scrolling to the top");
    std::vector<double> steps;
    for (;;) {
        // The position before the step is kept because an unmoved top is the only sign of the end.
        // With 100 lines and pages of 30 the tops run 0, 30, 60, 70 and 70 again: three steps are
        // kept and the fourth is dropped.
        const int top = view.GetTopIndex();
        // A step that moves nothing still returns, since Redrawn asks for a paint itself; without
        // that the last step would wait until the timeout.
        const double ms =
            Timed(browser, paints, "scrolling a page down", [&] { view.SetTopIndex(top + page); });
        if (view.GetTopIndex() == top)
            break; // the last page was already shown
        steps.push_back(ms);
    }
    // In the example above 70 + 30 reaches 100. A smaller sum means the view stopped moving early
    // and the pass left lines undrawn.
    Expect(view.GetTopIndex() + page >= browser.List().GetCount(),
           "scrolling stopped before the last line");
    return steps;
}

} // namespace

CExpansionFigures MeasureExpansions(CBrowserWnd& browser, CPaintWatch& paints,
                                    const std::string& correspondent, int groupSize, int runs) {
    (void)OneRound(browser, paints, correspondent, groupSize, false); // untimed: fills the caches
    std::vector<double> correspondents;
    std::vector<double> expands;
    std::vector<double> collapses;
    for (int i = 0; i < runs; ++i) {
        // Only the three times are taken from these rounds; the line count and the heap come from
        // the counting round after the loop.
        const CExpansionFigures round = OneRound(browser, paints, correspondent, groupSize, false);
        correspondents.push_back(round.expandCorrespondentMs);
        expands.push_back(round.expandGroupMs);
        collapses.push_back(round.collapseGroupMs);
    }
    // The heap in a round of its own: the counting would slow the timed ones.
    CExpansionFigures figures = OneRound(browser, paints, correspondent, groupSize, true);
    // The counting round's own times are overwritten with the medians, while its groupLines and
    // groupBytes stay.
    figures.expandCorrespondentMs = Median(correspondents);
    figures.expandGroupMs = Median(expands);
    figures.collapseGroupMs = Median(collapses);
    return figures;
}

CScrollFigure MeasureScroll(CBrowserWnd& browser, CPaintWatch& paints, int runs) {
    CScrollFigure figure;
    // The step is the number of whole lines, so a line cut off at the bottom edge comes into full
    // view with the next step instead of being skipped.
    figure.pageLines = browser.ListView()->VisibleLineCount();
    Expect(figure.pageLines > 0, "the list shows no whole line");
    std::vector<double> slowest;
    std::vector<double> steps;
    for (int i = 0; i < runs; ++i) {
        const std::vector<double> pass = ScrollPass(browser, paints, figure.pageLines);
        // The figure goes back with pageLines set and its times and steps at zero, before
        // max_element could be given an empty range.
        if (pass.empty())
            return figure; // every line fits: nothing scrolls
        // Each pass gives one entry here and all its steps to the other vector. Passes whose
        // slowest steps take 8, 12 and 9 ms end as slowestMs 9 and worstMs 12.
        slowest.push_back(*std::max_element(pass.begin(), pass.end()));
        steps.insert(steps.end(), pass.begin(), pass.end());
    }
    figure.slowestMs = Median(slowest);
    figure.worstMs = *std::max_element(slowest.begin(), slowest.end());
    figure.medianMs = Median(steps);
    // Passes over an unchanged list have equally many steps, so the division is exact: 3 passes of
    // 40 steps give 120 / 3 = 40. It needs runs to be at least 1, as do the maxima above.
    figure.steps = static_cast<int>(steps.size()) / runs;
    return figure;
}
