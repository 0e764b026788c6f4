// SPDX-License-Identifier: GPL-3.0-or-later
#include "RipgrepFigure.h"

#include "Alternating.h"
#include "ColdStore.h"
#include "ExportCommand.h"
#include "ScanThreads.h"
#include "StoreFigures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// One second and 250000 microseconds give 1000.0 + 250.0 = 1250.0 ms.
double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// A word no message of the bench store holds.
constexpr const char* NO_HIT_WORD = "zqxjvwkq";

// One run with word, its output thrown away; nothing when rg is not there.
// Throws unless rg finds the word (or, with matches false, finds it
// nowhere).
std::optional<CRipgrepTimes> RunOnce(const CBenchStore& store, unsigned threads,
                                     const char* word = CStoreGenerator::SEARCH_WORD,
                                     bool matches = true) {
    // -a: the message files hold zero bytes, for which rg would take them
    // for binary files and leave them unsearched.
    std::vector<std::string> args = {"rg", "-i", "-l", "-a"};
    // Zero leaves out -j, and rg then picks its number of threads itself.
    if (threads > 0) {
        args.emplace_back("-j");
        args.push_back(std::to_string(threads));
    }
    args.emplace_back(word);
    args.push_back(store.FileCabinetDir());
    args.push_back(store.ArchiveDir());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be neither changed nor destroyed
    // until the spawn has returned.
    for (auto& arg : args)
        argv.push_back(arg.data());
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output (descriptor 1) is redirected; rg's error messages still reach the
    // bench's own error output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // Started before the spawn, so the wall time includes starting the process, which every use of
    // rg pays.
    const CStopwatch watch;
    // Returns the error number itself instead of setting errno, and looks for rg along PATH.
    const int error = ::posix_spawnp(&child, "rg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only a missing program counts as "no rg"; any other failure to start stops the bench, so
    // that it is not mistaken for an absent tool.
    if (error == ENOENT)
        return std::nullopt;
    if (error != 0)
        throw std::runtime_error("rg cannot be started");
    int status = 0;
    // wait4 fills this with the usage of this one child, where getrusage for children would add up
    // all those waited for so far.
    rusage usage{};
    // rg's status: 0 found, 1 found nothing, 2 failed.
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != (matches ? 0 : 1))
        throw std::runtime_error(std::string("rg failed or ") +
                                 (matches ? "found nothing" : "found " + std::string(word)) +
                                 " in the bench store");
    // User and system time are summed over all of rg's threads, so with several threads the CPU
    // time can exceed the wall time. The watch is read after the wait and so covers the whole run.
    return CRipgrepTimes{Ms(usage.ru_utime) + Ms(usage.ru_stime), watch.Milliseconds()};
}

} // namespace

std::optional<CRipgrepTimes> MeasureRipgrep(const CBenchStore& store, unsigned threads, int runs) {
    // The result of this run is dropped; it settles whether rg is there, which the dereference in
    // the loop below relies on.
    if (!RunOnce(store, threads)) // also warms the cache
        return std::nullopt;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int i = 0; i < runs; ++i) {
        const CRipgrepTimes times = *RunOnce(store, threads);
        cpu.push_back(times.cpuMs);
        wall.push_back(times.wallMs);
    }
    return CRipgrepTimes{Median(cpu), Median(wall)};
}

CSearchCpuFigure MeasureSearchCpuAgainstRipgrep(const CBenchStore& store, int runs) {
    // One thread for rg here and in the loop, so its CPU time holds no cost of sharing work
    // between threads. Without rg the bench goes on and measures the search alone.
    const bool haveRipgrep = RunOnce(store, 1).has_value(); // also warms the cache
    std::vector<double> search;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int i = 0; i < runs; ++i) {
        // The two sides take turns within each pass, so a slow spell of the machine falls on both
        // instead of on one.
        search.push_back(MeasureSearchCpuMs(store));
        if (!haveRipgrep)
            continue;
        const CRipgrepTimes times = *RunOnce(store, 1);
        cpu.push_back(times.cpuMs);
        wall.push_back(times.wallMs);
    }
    CSearchCpuFigure figure;
    figure.searchCpuMs = Median(search);
    // Guarded because without rg both vectors are empty and have no median.
    if (haveRipgrep)
        figure.ripgrep = CRipgrepTimes{Median(cpu), Median(wall)};
    return figure;
}

namespace {

// The milliseconds of one `quorvine-export list --search NO_HIT_WORD` over
// the store, through the command's own entry.
double ListSearchMs(const CBenchStore& store) {
    // Both outputs go to memory: out must prove empty afterwards, and err supplies the text for
    // the exception.
    std::ostringstream out;
    std::ostringstream err;
    const CStopwatch watch;
    const int status = RunExportCommand({"list", "--cabinet", store.FileCabinetDir(), "--archive",
                                         store.ArchiveDir(), "--include-archives", "--since",
                                         CBenchStore::EVERY_DATE, "--search", NO_HIT_WORD},
                                        store.Dir().string(), out, err);
    // Taken before the checks, so that they are not part of the time.
    const double ms = watch.Milliseconds();
    // A success status alone is not enough: a single listed message would mean that the word was
    // found, and the run would have done other work than rg's.
    if (status != EXPORT_OK || !out.str().empty())
        throw std::runtime_error("quorvine-export list --search failed or found the word "
                                 "no message holds: " +
                                 err.str());
    return ms;
}

} // namespace

std::optional<CSearchWallFigure> MeasureSearchWallAgainstRipgrep(const CBenchStore& store,
                                                                 int runs) {
    // With matches false, rg's status 1 is the expected one and a hit throws. A word found nowhere
    // keeps -l from leaving a file at its first hit, so each file is searched to its end.
    if (!RunOnce(store, 0, NO_HIT_WORD, false)) // also warms the cache
        return std::nullopt;
    (void)ListSearchMs(store);
    // At least 15 pairs are run however few are asked for: runs of 5 gives 15, runs of 20 stays
    // 20.
    const int pairs = std::max(runs, 15);
    std::vector<double> list;
    std::vector<double> ripgrep;
    for (int i = 0; i < pairs; ++i) {
        list.push_back(ListSearchMs(store));
        // The dereference rests on the first call above having found rg.
        ripgrep.push_back(RunOnce(store, 0, NO_HIT_WORD, false)->wallMs);
    }
    CSearchWallFigure figure;
    figure.listMs = Median(list);
    figure.ripgrepMs = Median(ripgrep);
    // Worked out from the number of messages for the report; it is not handed to the command,
    // which was run without a thread option.
    figure.threads = DefaultScanThreads(static_cast<std::size_t>(store.Shape().messages));
    std::printf("# search wall time, a word no message holds: quorvine-export list --search on "
                "%u threads %.1f ms; rg -i -l -a on its own threads (%u hardware threads) "
                "%.1f ms; the medians of %d runs each, in turns\n",
                figure.threads, figure.listMs, HardwareThreads(), figure.ripgrepMs, pairs);
    return figure;
}

std::optional<CColdSearchWallFigure> MeasureColdSearchWallAgainstRipgrep(const CBenchStore& store,
                                                                         int runs) {
    // Asks only whether rg is there, before the cold store is set up; its time is not used.
    if (!RunOnce(store, 0, NO_HIT_WORD, false))
        return std::nullopt;
    CColdStore cold(store);
    CColdSearchWallFigure figure;
    // rg is passed first and the list search second, each returning its own wall time, so process
    // start counts for rg while the search runs inside the bench.
    figure.times = RunAlternatingCold(
        cold, runs, [&] { return RunOnce(store, 0, NO_HIT_WORD, false)->wallMs; },
        [&] { return ListSearchMs(store); });
    figure.why = cold.Why();
    return figure;
}
