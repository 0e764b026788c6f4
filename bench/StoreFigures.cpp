// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreFigures.h"

#include "ChildProcess.h"
#include "EntryIndex.h"
#include "Expect.h"
#include "HeapCounter.h"
#include "LineExpansion.h"
#include "MessageList.h"
#include "Scan.h"

#include <fstream>
#include <functional>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the mail scan over the bench store and measures its time, its CPU use and its memory.
// SettingsFor builds the settings, with an empty search meaning a plain listing, and Scan runs
// them and returns only how many files were skipped. The timed figures alternate the scan with a
// read loop over the same directories and then check the counts, so that both sides are known to
// have covered the store. Peak memory is taken in a forked child, and the memory of the entries by
// counting the heap.
CScanSettings SettingsFor(const CBenchStore& store, const std::string& search,
                          unsigned threads = 1) {
    CScanSettings settings;
    settings.m_nThreads = threads;
    settings.m_strFileCabinetDir = store.FileCabinetDir();
    settings.m_strArchiveDir = store.ArchiveDir();
    settings.m_bIncludeArchives = true;
    settings.m_strEarliestDate = CBenchStore::EVERY_DATE;
    settings.m_strSearch = search;
    return settings;
}

std::size_t Scan(CScanSettings& settings, CEntryList& entries) {
    CNoPump pump;
    const CScanReport report = ScanMailStore(settings, entries, pump);
    return report.m_skipped.size();
}

// The baseline is checked as well as the scan: a loop that had read fewer files would make the
// comparison unfair.
void ExpectEveryMessage(const CBenchStore& store, const CScanFigure& figure, std::size_t skipped) {
    const auto messages = static_cast<std::size_t>(store.Shape().messages);
    Expect(skipped == 0, "the scan skipped files of the bench store");
    Expect(figure.entries == messages && figure.baseline.files == messages,
           "the scan listed " + std::to_string(figure.entries) + " and the baseline read " +
               std::to_string(figure.baseline.files) + " of " + std::to_string(messages) +
               " messages");
}

void ExpectSearchMatches(const CBenchStore& store, const CScanFigure& figure, std::size_t skipped) {
    Expect(skipped == 0, "the search scan skipped files of the bench store");
    Expect(figure.entries == static_cast<std::size_t>(store.SearchMatches()),
           "the search scan kept " + std::to_string(figure.entries) + " messages, not " +
               std::to_string(store.SearchMatches()));
}

// The CPU time this thread has used so far, in milliseconds: a scan on one
// thread does all its work on the calling thread.
double CpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 +
               static_cast<double>(time.tv_usec) / 1000.0;
    };
    // User and system time together, so that the cost of reading the files counts along with the
    // matching.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peak's growth in KiB during a search scan, in this process.
std::int64_t PeakGrowthKiB(CScanSettings& settings) {
    // The heap the bench's earlier figures freed is still resident, and a
    // scan would reuse it unseen: it goes back to the system first.
    ::malloc_trim(0);
    // The peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Resident memory as the starting level, so that only the growth is reported: 50000 KiB before
    // and a peak of 58000 KiB give 8000.
    const std::int64_t before = StatusKiB("VmRSS:");
    CEntryList entries;
    (void)Scan(settings, entries);
    return StatusKiB("VmHWM:") - before;
}

// The scan alone, with the search word or without, against a read loop.
CScanFigure MeasureScanAlone(const CBenchStore& store, int runs, unsigned threads, bool search,
                             const std::function<CBaselineResult()>& read) {
    CScanFigure figure;
    std::size_t skipped = 0;
    const auto measured = [&] {
        // Built anew for every run and before the clock starts, since Scan takes the settings by a
        // reference it may change.
        CScanSettings settings =
            SettingsFor(store, search ? CStoreGenerator::SEARCH_WORD : "", threads);
        CEntryList entries;
        const CStopwatch watch;
        // Added up over all runs, so that a file skipped in any one of them fails the check at the
        // end.
        skipped += Scan(settings, entries);
        const double ms = watch.Milliseconds();
        figure.entries = entries.size();
        return ms; // the entries are freed after the clock stopped
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = read();
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);
    // A search keeps only the matching messages, so its count is held against SearchMatches and
    // not against the size of the store.
    if (search)
        ExpectSearchMatches(store, figure, skipped);
    else
        ExpectEveryMessage(store, figure, skipped);
    return figure;
}

} // namespace

CScanFigure MeasureScanAndFill(const CBenchStore& store, int runs, unsigned threads) {
    CScanFigure figure;
    std::size_t skipped = 0;
    const auto measured = [&] {
        CScanSettings settings = SettingsFor(store, "", threads);
        CEntryList entries;
        CNoPump pump;
        const CStopwatch watch;
        skipped += Scan(settings, entries);
        const double scanned = watch.Milliseconds();
        // What the browser does with the entries it scanned: it indexes them
        // and puts a line in for each correspondent.
        const CEntryIndex index(entries, pump);
        CMessageList list;
        FillCorrespondents(list, index, pump);
        figure.lines = static_cast<std::size_t>(list.GetCount());
        const double ms = watch.Milliseconds();
        figure.fillMs.push_back(ms - scanned);
        figure.entries = entries.size();
        return ms; // the entries are freed after the clock stopped
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = ReadFileHeads(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES);
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);
    ExpectEveryMessage(store, figure, skipped);
    Expect(figure.lines == static_cast<std::size_t>(store.Shape().correspondents),
           "the fill made " + std::to_string(figure.lines) + " correspondent lines");
    return figure;
}

CScanFigure MeasureSearchScan(const CBenchStore& store, int runs, unsigned threads) {
    return MeasureScanAlone(store, runs, threads, true, [&] {
        // A search has to look through the texts, so the fair baseline reads whole files and not
        // just their heads.
        return ReadWholeFiles(store.FileCabinetDir(), store.ArchiveDir());
    });
}

CScanFigure MeasureScanAgainstParallelRead(const CBenchStore& store, int runs, unsigned threads,
                                           bool search) {
    return MeasureScanAlone(store, runs, threads, search, [&] {
        // The loop does the reading that the scan needs: whole files for a search, the first
        // HEAD_BYTES for a listing.
        return search
                   ? ReadWholeFilesInParallel(store.FileCabinetDir(), store.ArchiveDir(), threads)
                   : ReadFileHeadsInParallel(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES,
                                             threads);
    });
}

double MeasureSearchCpuMs(const CBenchStore& store) {
    // Leaves the thread count at its default of 1: CpuMs sees only the calling thread, so work on
    // others would go missing.
    CScanSettings settings = SettingsFor(store, CStoreGenerator::SEARCH_WORD);
    CEntryList entries;
    const double before = CpuMs();
    (void)Scan(settings, entries);
    return CpuMs() - before;
}

double MeasurePeakResidentMiB(const CBenchStore& store, const std::string& archiveDir,
                              unsigned threads) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make the pipe for the memory figure");
    std::fflush(nullptr); // the child must not write out the parent's buffers again
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start the process for the memory figure");
    if (child == 0) {
        // A process of its own: the peak then holds nothing of the bench's
        // earlier figures, only what was resident when it began.
        CScanSettings settings = SettingsFor(store, CStoreGenerator::SEARCH_WORD, threads);
        // Only the archive is exchanged; the File Cabinet remains the store's.
        settings.m_strArchiveDir = archiveDir;
        const std::int64_t growth = PeakGrowthKiB(settings);
        // The result goes back as the raw bytes of one integer, which both processes lay out
        // alike. _exit then ends the child without running the destructors and exit handlers it
        // inherited from the bench.
        const bool written = ::write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::int64_t growth = 0;
    // The parent has closed its own writing end by now, so a child that dies early ends this read
    // with 0 bytes instead of leaving it to wait forever.
    const bool read = ::read(pipeEnds[0], &growth, sizeof growth) == sizeof growth;
    ::close(pipeEnds[0]);
    int status = 0;
    // The child is waited for before any error is thrown, so that a failed one does not stay
    // behind as a zombie.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !read)
        throw std::runtime_error("the process for the memory figure failed");
    // From KiB to MiB: 1536 becomes 1.5.
    return static_cast<double>(growth) / 1024.0;
}

CMemoryFigure MeasureEntryMemory(const CBenchStore& store) {
    CMemoryFigure figure;
    CScanSettings settings = SettingsFor(store, "");
    CEntryList entries;
    // Begins after the settings are built, so that their strings are not counted.
    const CHeapCount held;
    (void)Scan(settings, entries); // the report is gone again when Scan returns
    figure.entries = entries.size();
    // Read while the entries are still alive; once they were freed, their blocks would be
    // subtracted again.
    figure.bytes = held.Bytes();
    figure.blocks = held.Blocks();
    Expect(figure.entries > 0, "the scan listed no message");
    return figure;
}
