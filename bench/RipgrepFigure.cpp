// SPDX-License-Identifier: GPL-3.0-or-later
#include "RipgrepFigure.h"

#include "Alternating.h"
#include "StoreFigures.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// One run, its output thrown away; nothing when rg is not there.
std::optional<CRipgrepTimes> RunOnce(const CBenchStore& store, unsigned threads) {
    // -a: the message files hold zero bytes, for which rg would take them
    // for binary files and leave them unsearched.
    std::vector<std::string> args = {"rg", "-i", "-l", "-a", "-j"};
    args.push_back(std::to_string(threads));
    args.push_back(CStoreGenerator::SEARCH_WORD);
    args.push_back(store.FileCabinetDir());
    args.push_back(store.ArchiveDir());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const CStopwatch watch;
    const int error = ::posix_spawnp(&child, "rg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT)
        return std::nullopt;
    if (error != 0)
        throw std::runtime_error("rg cannot be started");
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("rg failed or found nothing in the bench store");
    return CRipgrepTimes{Ms(usage.ru_utime) + Ms(usage.ru_stime), watch.Milliseconds()};
}

} // namespace

std::optional<CRipgrepTimes> MeasureRipgrep(const CBenchStore& store, unsigned threads, int runs) {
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
    const bool haveRipgrep = RunOnce(store, 1).has_value(); // also warms the cache
    std::vector<double> search;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int i = 0; i < runs; ++i) {
        search.push_back(MeasureSearchCpuMs(store));
        if (!haveRipgrep)
            continue;
        const CRipgrepTimes times = *RunOnce(store, 1);
        cpu.push_back(times.cpuMs);
        wall.push_back(times.wallMs);
    }
    CSearchCpuFigure figure;
    figure.searchCpuMs = Median(search);
    if (haveRipgrep)
        figure.ripgrep = CRipgrepTimes{Median(cpu), Median(wall)};
    return figure;
}
