// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "BenchStore.h"

#include <optional>
#include <string>

class CBenchFrame;
class CPaintWatch;

// Opening the browser on a cold store: the View command until the list is
// painted, against the listing loop handing the files to the scan's default
// number of threads, each reading the first 4 KiB of the next file, the
// store's pages dropped from the page cache before every run of either side.
struct CColdOpenFigure {
    std::optional<CPairedTimes> times; // none when the store could not be made cold
    std::string why;                   // then why
    unsigned threads = 0;              // of the read loop
};

// `runs` runs of each in turns, after one untimed round. Throws
// std::runtime_error as the browser figures do, and when either side did
// not read the whole store.
[[nodiscard]] CColdOpenFigure MeasureColdOpen(CBenchFrame& bench, CPaintWatch& paints,
                                              const CBenchStore& store, int runs);

// The figure's `#` line with both times, or, naming it, why it is not
// printed.
void PrintColdOpenTimes(const char* name, const CColdOpenFigure& figure);
