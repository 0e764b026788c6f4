// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "Baseline.h"
#include "BenchStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A scan figure: the program's work against its baseline, in one run.
struct CScanFigure {
    CPairedTimes times;
    std::vector<double> fillMs; // the fill's share of each measured run (index and lines)
    std::size_t entries = 0;    // entries the scan kept
    std::size_t lines = 0;      // top-level lines the fill made (0 for the search)
    CBaselineResult baseline;
};

// Opening the browser: ScanMailStore on `threads` threads over the whole store
// (archive included, every date passing), then the browser's fill: the entry
// index and a line for each correspondent, against listing the same directories
// and reading the first 4 KiB of every file on one thread. Throws
// std::runtime_error when the scan does not list every message: the figure
// would be about other work.
[[nodiscard]] CScanFigure MeasureScanAndFill(const CBenchStore& store, int runs, unsigned threads);

// The scan with the search text, against listing the directories and
// reading every file whole on one thread. Throws std::runtime_error when the
// scan keeps other messages than those whose text holds the search word.
[[nodiscard]] CScanFigure MeasureSearchScan(const CBenchStore& store, int runs, unsigned threads);

// The scan alone on `threads` threads, with the search text or without,
// against the listing loop reading with as many threads: the first 4 KiB of
// each file, or each file whole. Throws as the two figures above do.
[[nodiscard]] CScanFigure MeasureScanAgainstParallelRead(const CBenchStore& store, int runs,
                                                         unsigned threads, bool search);

// The CPU time (user and system) of one search scan on one thread, in
// milliseconds.
[[nodiscard]] double MeasureSearchCpuMs(const CBenchStore& store);

// The growth of the resident memory's peak, in MiB, while a search scan on
// `threads` threads runs over the File Cabinet and the archive directory
// given, in a process of its own so that nothing else of the bench counts.
// Throws std::runtime_error when the process cannot be made or fails.
[[nodiscard]] double MeasurePeakResidentMiB(const CBenchStore& store, const std::string& archiveDir,
                                            unsigned threads);

// The heap that the entry list holds after a scan without search text.
struct CMemoryFigure {
    std::size_t entries = 0;
    std::int64_t bytes = 0;
    std::int64_t blocks = 0;
};
[[nodiscard]] CMemoryFigure MeasureEntryMemory(const CBenchStore& store);
