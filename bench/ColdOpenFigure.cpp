// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColdOpenFigure.h"

#include "BrowserSteps.h"
#include "ColdStore.h"
#include "ScanThreads.h"

#include <cstdio>

// Times opening the browser against a parallel read of the files' heads, with the store's pages
// dropped before each run. The thread count is settled first, since the baseline reads with it and
// the printed line names it. When pages stay cached, the figure carries the reason in place of
// times.
CColdOpenFigure MeasureColdOpen(CBenchFrame& bench, CPaintWatch& paints, const CBenchStore& store,
                                int runs) {
    CColdOpenFigure figure;
    figure.threads = DefaultScanThreads(static_cast<std::size_t>(store.Shape().messages));
    CBaselineResult read;
    std::size_t entries = 0;
    int lines = 0;
    const auto measured = [&] { return OpenAndCloseBrowser(bench, paints, entries, lines); };
    const auto baseline = [&] {
        const CStopwatch watch;
        read = ReadFileHeadsInParallel(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES,
                                       figure.threads);
        return watch.Milliseconds();
    };
    CColdStore cold(store);
    // The runs go on even when a drop fails, so the results checked below are filled in either
    // case.
    figure.times = RunAlternatingCold(cold, runs, baseline, measured);
    figure.why = cold.Why();
    ExpectWholeStore(entries, lines, read, store.Shape());
    return figure;
}

void PrintColdOpenTimes(const char* name, const CColdOpenFigure& figure) {
    if (!figure.times) {
        std::printf("# %s: %s\n", name, figure.why.c_str());
        std::fflush(stdout);
        return;
    }
    std::printf("# cold browser: View command until painted, %.1f ms; baseline (list, read 4 KiB "
                "of each file on %u threads): %.1f ms; the files' pages dropped from the page "
                "cache before every run (POSIX_FADV_DONTNEED, checked with mincore), the "
                "directory and inode caches warm\n",
                figure.times->MeasuredMedian(), figure.threads, figure.times->BaselineMedian());
    // Flushed so that the line shows at once when the output is a pipe or a file.
    std::fflush(stdout);
}
