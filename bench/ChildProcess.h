// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// A figure of /proc/self/status in KiB, e.g. "VmRSS:" now or "VmHWM:" at its
// peak; 0 when the line is missing.
[[nodiscard]] std::int64_t StatusKiB(const std::string& key);

// Runs work in a process forked for it, so that a memory figure holds
// nothing of what the bench did before, and answers the two numbers it
// gave. Throws std::runtime_error naming `what` when the process cannot be
// made or work fails there (its message then goes to stderr).
[[nodiscard]] std::array<std::int64_t, 2>
InChildProcess(const std::function<std::array<std::int64_t, 2>()>& work, const std::string& what);
