// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How many threads read a scan's message files. Unless told otherwise, the
// scan grows its pool as its directories are listed: one thread (the
// calling one alone) for a small store, one more for every
// FILES_PER_SCAN_THREAD message files listed so far, up to half the hardware
// threads it may run on (rounded up). More workers than that made the scan
// slower, not faster, on a machine of 15 threads: each file costs as much in
// the kernel (open, the page cache's copy) as in the parsing, and the calling
// thread, which takes every result in, then waits for a CPU. The
// environment variable QUORVINE_SCAN_THREADS, when it holds a number from 1
// to MAX_SCAN_THREADS, fixes the number instead.
inline constexpr std::string_view SCAN_THREADS_VARIABLE = "QUORVINE_SCAN_THREADS";
inline constexpr unsigned MAX_SCAN_THREADS = 256;
inline constexpr std::size_t FILES_PER_SCAN_THREAD = 256;
// Once the readers find that their reads wait for the disk (the files are
// not in the page cache), a growing pool goes on to this many threads
// whatever the hardware: each waits on a read of its own, so that the disk
// has that many queued at once, and the CPUs are idle meanwhile. A number
// fixed by QUORVINE_SCAN_THREADS stays as it is.
inline constexpr unsigned SCAN_THREADS_WHILE_READS_BLOCK = 32;

// The number a value of QUORVINE_SCAN_THREADS gives: none unless it is a
// whole number from 1 to MAX_SCAN_THREADS, digits only.
[[nodiscard]] std::optional<unsigned> ParseScanThreads(std::string_view text);

// The threads for a scan that has listed `listed` message files so far, on
// hardware of `hardware` threads.
[[nodiscard]] unsigned ScanThreadsFor(std::size_t listed, unsigned hardware);

// The environment's QUORVINE_SCAN_THREADS as it stands; none when not set.
[[nodiscard]] std::optional<std::string_view> ScanThreadsVariable();
// Its number; none when it is not set or not a valid number, which a scan
// then passes over as if it were not set.
[[nodiscard]] std::optional<unsigned> ScanThreadsFromEnvironment();

// The hardware threads this process may run on (its CPU affinity), at least 1.
[[nodiscard]] unsigned HardwareThreads();

// The threads a scan of a store of `files` message files reads with,
// as told by the environment or else by the rule above on this hardware.
[[nodiscard]] unsigned DefaultScanThreads(std::size_t files);
