// SPDX-License-Identifier: GPL-3.0-or-later
#include "MillionFigures.h"

#include "BenchFrame.h"
#include "BrowserSteps.h"
#include "BrowserWnd.h"
#include "ChildProcess.h"
#include "Expect.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "PaintWatch.h"
#include "ScanThreads.h"
#include "StoreGenerator.h"

CPeakResident MeasurePeakResident(const CBenchStore& store, char** argv) {
    const auto values = InChildProcess(
        [&] {
            // With a count of one the application is given just the first entry of argv, not the
            // bench's own options.
            int programNameOnly = 1;
            CMailBrowserApp app(programNameOnly, argv);
            CBenchFrame bench(app, store);
            CPaintWatch paints(IsMessageList);
            // VmHWM is a high-water mark that does not fall when memory is freed, so it has to be
            // read before the browser opens; a later reading would already hold the browser's
            // share.
            const std::int64_t started = StatusKiB("VmHWM:");
            (void)OpenBrowser(bench.Frame(), paints);
            bench.ExpectNoMessage("while the browser opened");
            // Checked while the browser is still open, so the peak is known to belong to a list of
            // the whole store.
            Expect(bench.Frame().BrowserWnd()->Entries().size() ==
                       static_cast<std::size_t>(store.Shape().messages),
                   "the browser did not list every message");
            return std::array<std::int64_t, 2>{started, StatusKiB("VmHWM:")};
        },
        "the peak memory figure");
    return {values[0], values[1]};
}

CMillionFigures MeasureMillionFigures(CMailBrowserApp& app, const CBenchStore& store, int runs) {
    CBenchFrame bench(app, store);
    CMainFrame& frame = bench.Frame();
    CPaintWatch paints(IsMessageList);
    CMillionFigures figures;
    // Set before the lambdas run, because parallelRead takes its thread count from here.
    figures.threads = DefaultScanThreads(static_cast<std::size_t>(store.Shape().messages));
    // Writes the entry and line counts into figures on each run; the checks below see those of the
    // last one.
    const auto measured = [&] {
        return OpenAndCloseBrowser(bench, paints, figures.entries, figures.correspondentLines);
    };
    const auto loop = [&] {
        const CStopwatch watch;
        figures.baseline = ReadFileHeads(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES);
        return watch.Milliseconds();
    };
    const auto parallelRead = [&] {
        const CStopwatch watch;
        figures.baseline = ReadFileHeadsInParallel(store.FileCabinetDir(), store.ArchiveDir(),
                                                   HEAD_BYTES, figures.threads);
        return watch.Milliseconds();
    };
    // The loop comes first as the baseline and the browser second as the measured side.
    figures.openVsLoop = RunAlternating(runs, loop, measured);
    // Has to stand between the two alternations: both loops store into the same figures.baseline,
    // and the second would overwrite what the first had read.
    ExpectWholeStore(figures.entries, figures.correspondentLines, figures.baseline, store.Shape());
    figures.openVsRead = RunAlternating(runs, parallelRead, measured);
    ExpectWholeStore(figures.entries, figures.correspondentLines, figures.baseline, store.Shape());

    (void)OpenBrowser(frame, paints);
    // Correspondent 0 is paired with the largest group's size; MeasureExpansions throws if their
    // group holds another number of messages.
    figures.expansions =
        MeasureExpansions(*frame.BrowserWnd(), paints, CStoreGenerator::CorrespondentName(0),
                          store.Shape().largestGroup, runs);
    bench.ExpectNoMessage("while the largest group was opened and closed");
    // MeasureExpansions ends with the correspondent closed, so the group has to be opened again
    // before the selection can step through its lines.
    OpenGroup(*frame.BrowserWnd(), CStoreGenerator::CorrespondentName(0));
    figures.selection = MeasureSelection(*frame.BrowserWnd(), paints, runs, 0);
    bench.ExpectNoMessage("while the selection moved");
    CloseBrowser(frame);
    return figures;
}
