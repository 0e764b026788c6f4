// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "Baseline.h"
#include "BenchStore.h"
#include "DeleteFigure.h"
#include "ListFigures.h"
#include "SelectFigures.h"

#include <cstddef>
#include <cstdint>

class CMailBrowserApp;

// Messages the million figures delete in each run.
inline constexpr int MILLION_DELETE_MARKED = 10000;

// The peak resident memory of the program with the browser's list open.
struct CPeakResident {
    std::int64_t startedKiB = 0; // VmHWM with the main frame up, before the View command
    std::int64_t openKiB = 0;    // VmHWM once the browser's list is painted
};

// Starts the program's main frame on the store in a process of its own,
// made before the bench's application object, and opens the browser until
// its list is painted. What it includes: everything that process holds, the
// program's code and libraries, Qt with its offscreen platform, the main
// frame, the scan and its entries, the browser with its lines and model.
// Throws std::runtime_error when the process fails.
[[nodiscard]] CPeakResident MeasurePeakResident(const CBenchStore& store, char** argv);

// The browser's figures on the million-message store.
struct CMillionFigures {
    unsigned threads = 0;     // of the parallel read loop
    CPairedTimes openVsLoop;  // View command until painted, against the one-thread loop
    CPairedTimes openVsRead;  // the same against the loop reading on `threads` threads
    CBaselineResult baseline; // what the loops read
    std::size_t entries = 0;
    int correspondentLines = 0;
    CExpansionFigures expansions; // the largest group opened and closed
    CSelectFigures selection;     // stepping with the largest group open
};

// Opens the browser `runs` times against each loop, the two alternations one
// after the other, then once more to open and close the largest group, and
// to step the selection through its lines with it open.
// Throws std::runtime_error as the browser figures do.
[[nodiscard]] CMillionFigures MeasureMillionFigures(CMailBrowserApp& app, const CBenchStore& store,
                                                    int runs);
