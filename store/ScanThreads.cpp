// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanThreads.h"

#include <algorithm>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <thread>

// Settles how many threads read a scan: a valid number from the environment wins, otherwise the
// files listed and the CPUs open to this process decide. An unset variable and an unusable one
// both come out as none, so callers fall back alike.
std::optional<unsigned> ParseScanThreads(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    unsigned number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
        if (number > MAX_SCAN_THREADS)
            return std::nullopt; // stops before the number can overflow
    }
    // Only zeros such as "0" or "000" end here; "007" passes as 7.
    if (number < 1)
        return std::nullopt;
    return number;
}

unsigned ScanThreadsFor(std::size_t listed, unsigned hardware) {
    // 1000 files give 3; with 4 hardware threads the cap below is 2, so 2 results.
    const std::size_t wanted = std::max<std::size_t>(1, listed / FILES_PER_SCAN_THREAD);
    const unsigned most = std::max((hardware + 1) / 2, 1u);
    // Compared as size_t, so a listed count of SIZE_MAX is capped before the cast narrows it.
    return static_cast<unsigned>(std::min<std::size_t>(wanted, most));
}

std::optional<std::string_view> ScanThreadsVariable() {
    const char* text = std::getenv(std::string(SCAN_THREADS_VARIABLE).c_str());
    if (text == nullptr)
        return std::nullopt;
    return std::string_view(text);
}

std::optional<unsigned> ScanThreadsFromEnvironment() {
    const std::optional<std::string_view> text = ScanThreadsVariable();
    return text ? ParseScanThreads(*text) : std::nullopt;
}

unsigned HardwareThreads() {
    // A process confined to some CPUs (taskset, a container) runs on those
    // alone, whatever the machine has.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return std::max(static_cast<unsigned>(CPU_COUNT(&cpus)), 1u);
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

unsigned DefaultScanThreads(std::size_t files) {
    return ScanThreadsFromEnvironment().value_or(ScanThreadsFor(files, HardwareThreads()));
}
