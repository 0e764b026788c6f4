// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFigures.h"

#include "BenchFrame.h"
#include "BrowserSteps.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListSteps.h"
#include "MainFrame.h"
#include "PaintWatch.h"
#include "StoreGenerator.h"

#include <algorithm>

namespace {

// Messages the mark figure marks one by one.
constexpr int SELECT_FIGURE_MARKS = 10000;

// The refresh with the largest group open against opening the browser:
// each baseline run opens it anew (and then, untimed, the group), each
// measured run refreshes it, the group still open.
CPairedTimes MeasureRefreshKeepOpen(CMainFrame& frame, CPaintWatch& paints,
                                    const CBenchStoreShape& shape, int runs) {
    // Correspondent 0 sends the largest group.
    const std::string correspondent = CStoreGenerator::CorrespondentName(0);
    // Needs an open browser, which the caller and the measured side leave behind, and itself
    // leaves a new one with the group open for the measured side.
    const auto baseline = [&] {
        CloseBrowser(frame);
        const double ms = OpenBrowser(frame, paints);
        OpenGroup(*frame.BrowserWnd(), correspondent);
        return ms;
    };
    const auto measured = [&] {
        // The window is asked for anew in each run, since the baseline replaces it.
        const int lines = frame.BrowserWnd()->List().GetCount();
        paints.Reset();
        const CStopwatch watch;
        frame.OnViewRefresh();
        paints.WaitUntilSettled("the refreshed list was not painted");
        const double ms = watch.Milliseconds();
        // An equal count alone would also pass with the group closed before and after. With 100
        // correspondents and a group of 5000, at least 5100 lines must be there.
        Expect(frame.BrowserWnd()->List().GetCount() == lines &&
                   lines >= shape.correspondents + shape.largestGroup,
               "the refresh did not keep the largest group open");
        return ms;
    };
    OpenGroup(*frame.BrowserWnd(), correspondent);
    return RunAlternating(runs, baseline, measured);
}

} // namespace

CBrowserFigures MeasureBrowserFigures(CMailBrowserApp& app, const CBenchStore& store, int runs) {
    CBenchFrame bench(app, store);
    CMainFrame& frame = bench.Frame();
    CPaintWatch paints(IsMessageList);
    CBrowserFigures figures;
    const auto measured = [&] {
        return OpenAndCloseBrowser(bench, paints, figures.entries, figures.correspondentLines);
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figures.baseline = ReadFileHeads(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES);
        return watch.Milliseconds();
    };
    figures.open = RunAlternating(runs, baseline, measured);
    // Each run overwrites these results, so the check sees the last run of either side.
    ExpectWholeStore(figures.entries, figures.correspondentLines, figures.baseline, store.Shape());

    (void)OpenBrowser(frame, paints);
    // Good only until the refresh figure, whose baseline closes this window; the steps after it
    // ask the frame again.
    CBrowserWnd& browser = *frame.BrowserWnd();
    figures.scroll = MeasureScroll(browser, paints, runs);
    figures.expansions = MeasureExpansions(browser, paints, CStoreGenerator::CorrespondentName(0),
                                           store.Shape().largestGroup, runs);
    bench.ExpectNoMessage("while the list was scrolled, opened and closed");
    // Comes after the scroll and expansion figures, which use the browser opened above.
    figures.refreshKeepOpen = MeasureRefreshKeepOpen(frame, paints, store.Shape(), runs);
    bench.ExpectNoMessage("while the browser was refreshed");
    // The marks can cover the whole store, as checked below, only when each message has a line in
    // the list.
    OpenEveryLine(*frame.BrowserWnd(), paints);
    // Marks half the messages at most: a store of 6000 gives 3000 marks, one of 50000 the full
    // 10000.
    figures.selection = MeasureSelection(*frame.BrowserWnd(), paints, runs,
                                         std::min(SELECT_FIGURE_MARKS, store.Shape().messages / 2));
    Expect(figures.selection.markedAll == store.Shape().messages,
           "Shift+End and Space marked " + std::to_string(figures.selection.markedAll) + " of " +
               std::to_string(store.Shape().messages) + " messages");
    bench.ExpectNoMessage("while the selection moved and messages were marked");
    CloseBrowser(frame);
    return figures;
}
