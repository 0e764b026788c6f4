// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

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
    if (number < 1)
        return std::nullopt;
    return number;
}

unsigned ScanThreadsFor(std::size_t listed, unsigned hardware) {
    const std::size_t wanted = std::max<std::size_t>(1, listed / FILES_PER_SCAN_THREAD);
    return static_cast<unsigned>(std::min<std::size_t>(wanted, std::max(hardware, 1u)));
}

namespace {

const char* VariableText() {
    return std::getenv(std::string(SCAN_THREADS_VARIABLE).c_str());
}

} // namespace

std::optional<unsigned> ScanThreadsFromEnvironment() {
    const char* text = VariableText();
    return text == nullptr ? std::nullopt : ParseScanThreads(text);
}

bool ScanThreadsVariableIsBad() {
    const char* text = VariableText();
    return text != nullptr && !ParseScanThreads(text);
}

unsigned DefaultScanThreads(std::size_t files) {
    return ScanThreadsFromEnvironment().value_or(
        ScanThreadsFor(files, std::thread::hardware_concurrency()));
}
