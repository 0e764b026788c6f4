// SPDX-License-Identifier: GPL-3.0-or-later
// quorvine-bench: the program's speed and memory figures on a generated
// mail store, each against a baseline measured in the same run. See
// bench/README.md for what each figure means.
#include "ArchiveFigure.h"
#include "BenchFrame.h"
#include "BenchStore.h"
#include "BrowserFigures.h"
#include "BrowserSteps.h"
#include "BrowserWnd.h"
#include "ColdOpenFigure.h"
#include "DeleteFigure.h"
#include "ExportFigure.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "MillionFigures.h"
#include "OffscreenPlatform.h"
#include "PaintWatch.h"
#include "RipgrepFigure.h"
#include "ScanThreads.h"
#include "SparseMessage.h"
#include "StoreFigures.h"
#include "UploadFigure.h"
#include "ViewerFigures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

// The store sizes --messages takes: the default and the million store.
constexpr int DEFAULT_MESSAGES = 100000;
// ParseOptions accepts these two counts and no other, and ShapeOf picks the store's shape by them.
// With --smoke the count still decides which of the two kinds of run takes place, only on a small
// store.
constexpr int MILLION_MESSAGES = 1000000;

// What the command line asks for, settled before anything is measured. The defaults are those of a
// run that names only a directory.
struct COptions {
    bool smoke = false;
    int runs = 5;
    int messages = DEFAULT_MESSAGES;
    // Empty until a directory is given. ParseOptions relies on this twice: to refuse a second
    // directory and to notice that there was none.
    std::string dir;
};

// Writes to stderr, which keeps the figures on stdout apart, and exits with status 2, so a wrong
// command line can be told from a failed measurement, for which main returns 1. std::exit does not
// destroy local objects, so call this only while nothing exists that has to clean up after itself,
// as is the case in ParseOptions.
[[noreturn]] void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--smoke] [--runs N] [--messages N] DIRECTORY\n"
                 "  Generates the bench store in DIRECTORY unless it is already there, then\n"
                 "  prints the figures. --smoke: a store of 200 messages, to see that the\n"
                 "  bench runs through (its figures mean nothing). --runs: timed runs of\n"
                 "  each side (default 5; fewer only with --smoke). --messages 1000000:\n"
                 "  the store of a million messages and its own figures (with --smoke, a\n"
                 "  small store of its proportions); 100000, the default, is the store of\n"
                 "  every other figure.\n",
                 program);
    std::exit(2);
}

// Takes the arguments in any order; when an option is repeated, its last value counts. An option
// with a value matches only if another argument follows it, so a trailing "--runs" falls through
// to the last branch and ends in Usage. A directory whose name starts with a dash has to be
// written as ./-name.
COptions ParseOptions(int argc, char** argv) {
    COptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            options.smoke = true;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            char* end = nullptr;
            // The ++i steps onto the value, so the loop does not take it for a directory
            // afterwards. strtol leaves end at the first character it could not use: "7" leaves
            // the terminator and passes, "7x" leaves the x and is refused, and an empty value
            // gives 0, which the lower bound refuses.
            options.runs = static_cast<int>(std::strtol(argv[++i], &end, 10));
            if (*end != '\0' || options.runs < 1)
                Usage(argv[0]);
        } else if (std::strcmp(argv[i], "--messages") == 0 && i + 1 < argc) {
            char* end = nullptr;
            // Read the same way as --runs, so "1e6" stops at the e and is refused, although it
            // means a permitted count.
            options.messages = static_cast<int>(std::strtol(argv[++i], &end, 10));
            if (*end != '\0' ||
                (options.messages != DEFAULT_MESSAGES && options.messages != MILLION_MESSAGES))
                Usage(argv[0]);
        } else if (argv[i][0] != '-' && options.dir.empty()) {
            // The first argument without a leading dash is the directory. A second one finds dir
            // filled and goes to Usage.
            options.dir = argv[i];
        } else {
            Usage(argv[0]);
        }
    }
    // Checked after the loop because --smoke may come after --runs: "--runs 2 --smoke DIR" is
    // valid, while "--runs 2 DIR" is not.
    if (options.dir.empty() || (!options.smoke && options.runs < 5))
        Usage(argv[0]);
    return options;
}

// Prints the medians of both sides as one line starting with #, the mark of explanatory lines; the
// figures proper are NAME VALUE lines without it. The baseline text says what the other side did.
// Bytes are turned into a double before the division, so 1572864 bytes print as 1.5 MiB.
void PrintTimes(const char* what, const CScanFigure& figure, const char* baseline) {
    std::printf("# %s: %.1f ms for %zu entries; baseline (%s): %.1f ms for %zu files, %.1f MiB\n",
                what, figure.times.MeasuredMedian(), figure.entries, baseline,
                figure.times.BaselineMedian(), figure.baseline.files,
                static_cast<double>(figure.baseline.bytes) / (1024.0 * 1024.0));
    // Output to a file or a pipe is buffered, and the next measurement can take long. The flush
    // makes each result visible as soon as it is known and keeps it if the process dies later.
    std::fflush(stdout);
}

// Gives the context that the browser's NAME VALUE lines lack: entries, lines, steps and passes.
// The runs passed in must be those the figures were measured with, because the text states them as
// the number of rounds and passes.
void PrintBrowserTimes(const CBrowserFigures& browser, int runs) {
    std::printf("# browser: View command until painted, %.1f ms for %zu entries, %d lines; "
                "baseline (list, read 4 KiB of each file): %.1f ms\n",
                browser.open.MeasuredMedian(), browser.entries, browser.correspondentLines,
                browser.open.BaselineMedian());
    const CExpansionFigures& opened = browser.expansions;
    std::printf("# browser list: median of %d rounds, each until painted; the largest group: "
                "%d message lines, %lld bytes\n",
                runs, opened.groupLines, static_cast<long long>(opened.groupBytes));
    const CScrollFigure& scroll = browser.scroll;
    std::printf("# browser scroll: %d passes of %d page steps of %d lines, each until painted; "
                "slowest step of each pass, median %.1f ms, of all %.1f ms; median step %.1f ms\n",
                runs, scroll.steps, scroll.pageLines, scroll.slowestMs, scroll.worstMs,
                scroll.medianMs);
    const CSelectFigures& selection = browser.selection;
    std::printf("# selection, every line open (%d lines): %d passes of %d Down steps from the "
                "middle, each until painted, the slowest of each pass; %d messages marked one by "
                "one with Space and Down, %.1f ms until painted; %d messages marked with "
                "Shift+End and Space\n",
                selection.lines, runs, selection.steps, selection.marks, selection.markMs,
                selection.markedAll);
    std::fflush(stdout);
}

void PrintColdSearchTimes(const CColdSearchWallFigure& figure, int runs) {
    // A figure without times carries the reason instead. This test has to come first, since the
    // lines below dereference times.
    if (!figure.times) {
        std::printf("# cold_search_wall_vs_rg: %s\n", figure.why.c_str());
        return;
    }
    std::printf("# cold search wall time, a word no message holds: quorvine-export list --search "
                "%.1f ms; rg -i -l -a on its own threads %.1f ms; the medians of %d runs each, in "
                "turns, the files' pages dropped from the page cache before every run "
                "(POSIX_FADV_DONTNEED, checked with mincore), the directory and inode caches "
                "warm\n",
                figure.times->MeasuredMedian(), figure.times->BaselineMedian(), runs);
    std::fflush(stdout);
}

// The scan's figures on several threads, its CPU time against ripgrep's and
// its peak memory.
struct CParallelFigures {
    // Chosen once from the number of messages and then passed to each parallel measurement, so
    // that a scan and the read loop beside it run on equally many threads.
    unsigned threads = 0;
    CScanFigure scan;                     // with the fill, against the one-threaded loop
    CScanFigure search;                   // against the one-threaded loop
    CScanFigure scanVsRead;               // the scan alone, against the loop on as many threads
    CScanFigure searchVsRead;             // the same with the search text
    double searchCpuMs = 0;               // one thread
    // Empty when rg is not installed. The other rg members below then stay empty too, and
    // PrintFigureLines leaves out the lines that need them.
    std::optional<CRipgrepTimes> ripgrep; // one thread
    std::optional<CRipgrepTimes> ripgrepParallel; // as many threads as the scan
    std::optional<CSearchWallFigure> searchWall;  // the exporter's list --search, rg's threads
    // Can lack a result at two levels: the optional is empty when rg is missing, and a figure that
    // is there may still have no times, only a reason. Readers have to test both.
    std::optional<CColdSearchWallFigure> coldSearchWall; // the same, the store cold
    double peakMiB = 0;                                  // the parallel search over the store
    double peakSparseMiB = 0; // the same with an archive of one 3 GiB message
};

// Measures one figure after the other and prints its # line at once; the NAME VALUE lines follow
// much later, when PrintFigureLines reads the returned struct. The scans come first, against a
// loop on one thread and then on several, next the search against rg, and last the peak memory.
CParallelFigures MeasureParallelFigures(const CBenchStore& store, int runs) {
    CParallelFigures figures;
    figures.threads = DefaultScanThreads(static_cast<std::size_t>(store.Shape().messages));
    // hardware_concurrency may return 0 when the library cannot tell, so a 0 in this line does not
    // mean that the scan had no threads.
    std::printf("# parallel figures on %u threads (%u hardware threads)\n", figures.threads,
                std::thread::hardware_concurrency());
    figures.scan = MeasureScanAndFill(store, runs, figures.threads);
    PrintTimes("parallel scan and fill", figures.scan, "list, read 4 KiB of each file");
    figures.search = MeasureSearchScan(store, runs, figures.threads);
    PrintTimes("parallel search scan", figures.search, "list, read each file whole");
    // Against a loop on one thread, a scan on several gains from its threads alone. Here the loop
    // gets as many, so the ratio shows what the scan costs beyond reading the files. The last
    // argument chooses the search text: false leaves it out, true in the next measurement brings
    // it in.
    figures.scanVsRead = MeasureScanAgainstParallelRead(store, runs, figures.threads, false);
    PrintTimes("parallel scan", figures.scanVsRead, "list, read 4 KiB of each file in parallel");
    figures.searchVsRead = MeasureScanAgainstParallelRead(store, runs, figures.threads, true);
    PrintTimes("parallel search scan", figures.searchVsRead,
               "list, read each file whole in parallel");

    // The search's own CPU time is kept whether or not rg is there, so it is copied before the
    // test below.
    const CSearchCpuFigure searchCpu = MeasureSearchCpuAgainstRipgrep(store, runs);
    figures.searchCpuMs = searchCpu.searchCpuMs;
    figures.ripgrep = searchCpu.ripgrep;
    if (figures.ripgrep) {
        figures.ripgrepParallel = MeasureRipgrep(store, figures.threads, runs);
        std::printf("# search on one thread: CPU %.1f ms; rg -i -l -a -j 1: CPU %.1f ms, %.1f ms; "
                    "rg -i -l -a -j %u: %.1f ms\n",
                    figures.searchCpuMs, figures.ripgrep->cpuMs, figures.ripgrep->wallMs,
                    figures.threads, figures.ripgrepParallel->wallMs);
        figures.searchWall = MeasureSearchWallAgainstRipgrep(store, runs);
        figures.coldSearchWall = MeasureColdSearchWallAgainstRipgrep(store, runs);
        PrintColdSearchTimes(*figures.coldSearchWall, runs);
    } else {
        std::printf("# search on one thread: CPU %.1f ms; rg is not installed (Debian package "
                    "ripgrep), so search_cpu_vs_rg is not measured\n",
                    figures.searchCpuMs);
    }

    // A peak includes whatever the process held earlier, which is why each of the two is taken in
    // a process of its own and not after the scans above in this one.
    figures.peakMiB = MeasurePeakResidentMiB(store, store.ArchiveDir(), figures.threads);
    // A directory beside the store, not in it: a store in /tmp/bench gets /tmp/bench-sparse. The
    // store's own files stay as they were generated.
    const std::filesystem::path sparseDir = store.Dir().string() + "-sparse";
    std::filesystem::create_directories(sparseDir);
    {
        // The inner block ends this object's life before the directory is removed.
        // std::filesystem::remove deletes a directory only when it is empty and throws otherwise,
        // so the order matters.
        const CSparseMessage sparse(sparseDir);
        figures.peakSparseMiB = MeasurePeakResidentMiB(store, sparse.ArchiveDir(), figures.threads);
    }
    std::filesystem::remove(sparseDir);
    std::printf("# peak resident growth of the parallel search scan, in a process of its own, "
                "entries included: the store %.1f MiB; its File Cabinet with an archive of one "
                "3 GiB message (sparse) %.1f MiB\n",
                figures.peakMiB, figures.peakSparseMiB);
    std::fflush(stdout);
    return figures;
}

// One line per figure, NAME VALUE, as bench/README.md lists them.
void PrintFigureLines(const CScanFigure& scan, const CScanFigure& search,
                      const CParallelFigures& parallel, const CMemoryFigure& memory,
                      const CViewerFigures& viewer, const CBrowserFigures& browser,
                      const CColdOpenFigure& coldOpen, const CDeleteFigure& deletion,
                      const CPairedTimes& archive, const CExportFigure& mboxExport,
                      const CExportFigure& thunderbirdExport) {
    const CExpansionFigures& opened = browser.expansions;
    // A figure that could not be taken gets no line at all, not a zero, so whoever reads the
    // output must treat a missing name as not measured.
    std::printf("scan_vs_baseline %.2f\n", scan.times.Ratio());
    std::printf("search_vs_baseline %.2f\n", search.times.Ratio());
    std::printf("scan_parallel_vs_baseline %.2f\n", parallel.scan.times.Ratio());
    std::printf("search_parallel_vs_baseline %.2f\n", parallel.search.times.Ratio());
    std::printf("scan_vs_parallel_read %.2f\n", parallel.scanVsRead.times.Ratio());
    std::printf("search_vs_parallel_read %.2f\n", parallel.searchVsRead.times.Ratio());
    // Both times are CPU time on one thread: 300 ms for the search against 200 ms for rg prints
    // 1.50, and a value under 1 means the search used less.
    if (parallel.ripgrep)
        std::printf("search_cpu_vs_rg %.2f\n", parallel.searchCpuMs / parallel.ripgrep->cpuMs);
    if (parallel.searchWall)
        std::printf("search_wall_vs_rg %.2f\n",
                    parallel.searchWall->listMs / parallel.searchWall->ripgrepMs);
    if (parallel.coldSearchWall && parallel.coldSearchWall->times)
        std::printf("cold_search_wall_vs_rg %.2f\n", parallel.coldSearchWall->times->Ratio());
    std::printf("scan_peak_rss_mib %.1f\n", parallel.peakMiB);
    std::printf("scan_peak_rss_3gib_mib %.1f\n", parallel.peakSparseMiB);
    // Both counts are cast before the division, since integers would drop the fraction: 250000
    // blocks for 100000 entries is 2.50 per entry, not 2.
    std::printf("bytes_per_entry %.0f\n",
                static_cast<double>(memory.bytes) / static_cast<double>(memory.entries));
    std::printf("blocks_per_entry %.2f\n",
                static_cast<double>(memory.blocks) / static_cast<double>(memory.entries));
    std::printf("viewer_open_1mib_ms %.1f\n", viewer.openSmallMs);
    std::printf("viewer_open_10mib_ms %.1f\n", viewer.openLargeMs);
    std::printf("viewer_read_10mib_ms %.1f\n", viewer.readLargeMs);
    std::printf("viewer_open_vs_read_10mib %.2f\n", viewer.OpenOverReadLarge());
    std::printf("viewer_whole_10mib_ms %.1f\n", viewer.wholeLargeMs);
    std::printf("viewer_scroll_10mib_max_ms %.1f\n", viewer.scrollLargeMaxMs);
    std::printf("viewer_open_10mib_one_line_ms %.1f\n", viewer.openOneLineMs);
    std::printf("viewer_scroll_10mib_one_line_max_ms %.1f\n", viewer.scrollOneLineMaxMs);
    std::printf("browser_open_vs_baseline %.2f\n", browser.open.Ratio());
    if (coldOpen.times)
        std::printf("cold_browser_open_vs_parallel_read %.2f\n", coldOpen.times->Ratio());
    std::printf("expand_correspondent_ms %.1f\n", opened.expandCorrespondentMs);
    std::printf("expand_largest_group_ms %.1f\n", opened.expandGroupMs);
    std::printf("collapse_largest_group_ms %.1f\n", opened.collapseGroupMs);
    std::printf("list_scroll_max_ms %.1f\n", browser.scroll.slowestMs);
    std::printf("bytes_per_line %.0f\n",
                static_cast<double>(opened.groupBytes) / static_cast<double>(opened.groupLines));
    std::printf("refresh_keep_open_ms %.1f\n", browser.refreshKeepOpen.MeasuredMedian());
    std::printf("refresh_keep_open_vs_open %.2f\n", browser.refreshKeepOpen.Ratio());
    std::printf("select_step_max_ms %.1f\n", browser.selection.stepMaxMs);
    // The counts in names like this one are fixed text. A smoke run prints the same names for its
    // far smaller store.
    std::printf("mark_10000_ms %.1f\n", browser.selection.markMs);
    std::printf("mark_all_100000_ms %.1f\n", browser.selection.markAllMs);
    std::printf("delete_1000_ms %.1f\n", deletion.ms);
    std::printf("archive_1000_ms %.1f\n", archive.MeasuredMedian());
    std::printf("archive_vs_link_loop %.2f\n", archive.Ratio());
    std::printf("mbox_export_vs_read %.2f\n", mboxExport.times.Ratio());
    std::printf("thunderbird_export_vs_read %.2f\n", thunderbirdExport.times.Ratio());
}

// The browser opened on the store made cold, with a main frame of its own.
CColdOpenFigure MeasureColdBrowserOpen(CMailBrowserApp& app, const CBenchStore& store, int runs) {
    // The frame lives only for this call, so the windows of this figure are gone before the next
    // one is measured. Locals are destroyed in reverse order, the paint watch before the frame it
    // watches.
    CBenchFrame bench(app, store);
    CPaintWatch paints(IsMessageList);
    return MeasureColdOpen(bench, paints, store, runs);
}

// Maps the two options to one of four shapes. The shape also decides whether an existing store can
// be reused, because its description has to match the one the store was made with.
CBenchStoreShape ShapeOf(const COptions& options) {
    if (options.messages == MILLION_MESSAGES)
        return options.smoke ? CBenchStoreShape::MillionSmoke() : CBenchStoreShape::Million();
    return options.smoke ? CBenchStoreShape::Smoke() : CBenchStoreShape::Full();
}

// Generates the store or finds it there, and says which and how large it is.
CBenchStore PrepareStore(const COptions& options, const CBenchStoreShape& shape) {
    CBenchStore store = CBenchStore::Prepare(options.dir, shape);
    // A time above zero means that this run wrote the store; otherwise the one found in the
    // directory is used as it is.
    if (store.GeneratedSeconds() > 0)
        std::printf("# store generated in %s in %.1f s\n", options.dir.c_str(),
                    store.GeneratedSeconds());
    else
        std::printf("# store reused from %s\n", options.dir.c_str());
    const CStoreSize size = store.MeasureSize();
    constexpr double MIB = 1024.0 * 1024.0;
    std::printf("# store size: %llu files, %.1f MiB in them, %.1f MiB on the disk\n",
                static_cast<unsigned long long>(size.files), static_cast<double>(size.bytes) / MIB,
                static_cast<double>(size.diskBytes) / MIB);
    // Printed once here for all the figures, so a change to how the runs alternate or which median
    // is taken has to be carried into this text.
    std::printf("# page cache warm on both sides but for the cold_ figures; each time is "
                "the median of %d runs, baseline and measured alternating\n",
                options.runs);
    std::fflush(stdout);
    return store;
}

// The million store's figures: the browser opened against both read loops,
// the largest group opened and closed, Delete of many messages against a
// plain loop, and the peak memory of the program with the list open.
void RunMillionFigures(const COptions& options, const CBenchStore& store, char** argv) {
    // The widget figures run on the program's own application object.
    UseOffscreenPlatform();
    // Preparing the store has already used memory in this process, which a peak taken here would
    // include. The two values are in KiB, so 204800 prints as 200.0 MiB.
    const CPeakResident peak = MeasurePeakResident(store, argv);
    std::printf("# peak resident memory (VmHWM) of a process of its own running the program's "
                "main frame: %.1f MiB before the View command, %.1f MiB with the list painted\n",
                static_cast<double>(peak.startedKiB) / 1024.0,
                static_cast<double>(peak.openKiB) / 1024.0);
    std::fflush(stdout);

    // With a count of 1 the application object sees the program name and none of the bench's
    // options. Qt's application classes keep a reference to the count, so it is a variable
    // declared before the object and outlives it.
    int programNameOnly = 1;
    CMailBrowserApp app(programNameOnly, argv);
    const CMillionFigures million = MeasureMillionFigures(app, store, options.runs);
    std::printf("# browser: View command until painted, %.1f ms and %.1f ms for %zu entries, %d "
                "lines; baselines (list, read 4 KiB of each file): %.1f ms on one thread, "
                "%.1f ms on %u threads, %zu files, %.1f MiB\n",
                million.openVsLoop.MeasuredMedian(), million.openVsRead.MeasuredMedian(),
                million.entries, million.correspondentLines, million.openVsLoop.BaselineMedian(),
                million.openVsRead.BaselineMedian(), million.threads, million.baseline.files,
                static_cast<double>(million.baseline.bytes) / (1024.0 * 1024.0));
    std::printf("# browser list: median of %d rounds, each until painted; the largest group: "
                "%d message lines; with it open (%d lines), %d passes of %d Down steps from the "
                "middle, each until painted, the slowest of each pass\n",
                options.runs, million.expansions.groupLines, million.selection.lines, options.runs,
                million.selection.steps);
    std::fflush(stdout);
    // Needs the application object made above, since it opens a main frame of its own. It may come
    // back without times, which is why its figure line below is conditional.
    const CColdOpenFigure coldOpen = MeasureColdBrowserOpen(app, store, options.runs);
    PrintColdOpenTimes("million_cold_browser_open_vs_parallel_read", coldOpen);
    const CDeleteFigure deletion = MeasureDelete(app, store, options.runs, MILLION_DELETE_MARKED);
    std::printf("# delete: median of %d runs on a copy of the store, %d marked messages "
                "(%d of them shown), until painted: %.1f ms; baseline (a copy of each beside it, "
                "removed in a plain loop): %.1f ms\n",
                options.runs, deletion.marked, deletion.shown, deletion.ms, deletion.baselineMs);
    std::fflush(stdout);

    // The NAME VALUE lines come only after the last measurement. If one throws, the # lines
    // printed so far remain, but no figure lines appear.
    std::printf("million_browser_open_vs_loop %.2f\n", million.openVsLoop.Ratio());
    std::printf("million_browser_open_vs_parallel_read %.2f\n", million.openVsRead.Ratio());
    if (coldOpen.times)
        std::printf("million_cold_browser_open_vs_parallel_read %.2f\n", coldOpen.times->Ratio());
    std::printf("million_expand_largest_group_ms %.1f\n", million.expansions.expandGroupMs);
    std::printf("million_collapse_largest_group_ms %.1f\n", million.expansions.collapseGroupMs);
    std::printf("million_select_step_max_ms %.1f\n", million.selection.stepMaxMs);
    std::printf("million_delete_10000_vs_loop %.2f\n", deletion.ms / deletion.baselineMs);
    std::printf("million_peak_rss_mib %.1f\n", static_cast<double>(peak.openKiB) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    // Stands outside the try block, as a wrong command line ends the process in Usage and does not
    // come back here.
    const COptions options = ParseOptions(argc, argv);
    try {
        const CBenchStoreShape shape = ShapeOf(options);
        std::printf("# quorvine-bench%s: %s\n", options.smoke ? " --smoke" : "",
                    shape.Describe().c_str());
        std::fflush(stdout);
        const CBenchStore store = PrepareStore(options, shape);
        // The million store has figures of its own, so this branch replaces everything below it
        // and does not add to it.
        if (options.messages == MILLION_MESSAGES) {
            RunMillionFigures(options, store, argv);
            return 0;
        }

        // The 1 is the number of threads. MeasureParallelFigures repeats this measurement and the
        // search on several, against the same kind of one-threaded loop, which makes the two sets
        // of ratios comparable.
        const CScanFigure scan = MeasureScanAndFill(store, options.runs, 1);
        PrintTimes("scan and fill", scan, "list, read 4 KiB of each file");
        std::printf("#   of which the fill: %.1f ms for %zu correspondent lines\n",
                    Median(scan.fillMs), scan.lines);
        const CScanFigure search = MeasureSearchScan(store, options.runs, 1);
        PrintTimes("search scan", search, "list, read each file whole");
        const CParallelFigures parallel = MeasureParallelFigures(store, options.runs);
        const CMemoryFigure memory = MeasureEntryMemory(store);
        std::printf("# entry list: %lld bytes in %lld heap blocks for %zu entries\n",
                    static_cast<long long>(memory.bytes), static_cast<long long>(memory.blocks),
                    memory.entries);
        const CExportFigure mboxExport = MeasureExport(store, options.runs, "mbox");
        std::printf("# mbox export: %.1f ms for %lld bytes of mbox; baseline (read every file "
                    "whole): %.1f ms\n",
                    mboxExport.times.MeasuredMedian(), static_cast<long long>(mboxExport.mboxBytes),
                    mboxExport.times.BaselineMedian());
        const CExportFigure thunderbirdExport = MeasureExport(store, options.runs, "thunderbird");
        std::printf("# thunderbird export: %.1f ms for %lld bytes of mbox files; baseline: "
                    "%.1f ms\n",
                    thunderbirdExport.times.MeasuredMedian(),
                    static_cast<long long>(thunderbirdExport.mboxBytes),
                    thunderbirdExport.times.BaselineMedian());
        std::fflush(stdout);
        // The runs apply to the Maildir exports only; the upload itself happens once, since a
        // second one would no longer meet an empty account. An upload that does not carry every
        // message throws and ends the bench with status 1, before any figure line.
        const CUploadFigure upload = MeasureUpload(store, options.runs);
        // Without Dovecot nothing is printed here; the reason appears at the very end, in place of
        // the figure's value.
        if (upload.notMeasured.empty())
            std::printf("# imap upload: %.1f ms for %d messages into an empty account of a "
                        "Dovecot on this machine; Maildir export: %.1f ms, the median of %d\n",
                        upload.uploadMs, store.Shape().messages, upload.maildirMs, options.runs);
        std::fflush(stdout);

        // The widget figures run on the program's own application object.
        UseOffscreenPlatform();
        // Passed as 1 for the same reason as in RunMillionFigures, and like there it must outlive
        // the application object. The widget figures from here on need that object to exist.
        int programNameOnly = 1;
        CMailBrowserApp app(programNameOnly, argv);

        // All three paths are strings, so the compiler does not notice when they are swapped. The
        // order is the small message, the large one, then the one of a single line.
        const CViewerFigures viewer =
            MeasureViewerFigures(store.ViewerSmallPath(), store.ViewerLargePath(),
                                 store.ViewerOneLinePath(), options.runs);
        std::printf("# viewer: median of %d opens of each message, until its body is painted; "
                    "the large one alternating with reading and converting it alone; "
                    "slowest of %d scroll steps through the large one with its whole text in\n",
                    options.runs, viewer.scrollSteps);
        std::fflush(stdout);
        const CBrowserFigures browser = MeasureBrowserFigures(app, store, options.runs);
        PrintBrowserTimes(browser, options.runs);
        const CColdOpenFigure coldOpen = MeasureColdBrowserOpen(app, store, options.runs);
        PrintColdOpenTimes("cold_browser_open_vs_parallel_read", coldOpen);

        const CDeleteFigure deletion =
            MeasureDelete(app, store, options.runs, DELETE_FIGURE_MARKED);
        std::printf("# delete: median of %d runs on a copy of the store, %d marked messages "
                    "(%d of them shown), until painted; baseline (a copy of each beside it, "
                    "removed in a plain loop): %.1f ms\n",
                    options.runs, deletion.marked, deletion.shown, deletion.baselineMs);
        std::fflush(stdout);

        const CPairedTimes archive = MeasureArchive(store, options.runs);
        std::printf("# archive: median of %d runs, %d message files moved on one file system "
                    "with ArchiveMessage; baseline (as many files linked to their archive names "
                    "and unlinked in a plain loop): %.1f ms\n",
                    options.runs, ARCHIVE_FIGURE_FILES, archive.BaselineMedian());
        std::fflush(stdout);

        // Scan and search share a type, as do the two exports, so a wrong order here would compile
        // and print values under each other's names.
        PrintFigureLines(scan, search, parallel, memory, viewer, browser, coldOpen, deletion,
                         archive, mboxExport, thunderbirdExport);
        if (upload.notMeasured.empty())
            std::printf("imap_upload_vs_maildir_export %.2f\n", upload.Ratio());
        else
            std::printf("imap_upload_vs_maildir_export not measured: %s\n",
                        upload.notMeasured.c_str());
    } catch (const std::exception& error) {
        // stdout is buffered and stderr is not. Flushing first puts the error after the lines that
        // led up to it when both go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "quorvine-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
