// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "BenchStore.h"

#include <optional>
#include <string>

// What `rg -i -l -a WORD` takes over the store's File Cabinet and archive,
// with the search word of the search figure: the median of `runs` runs.
struct CRipgrepTimes {
    double cpuMs = 0; // user and system time of the process
    double wallMs = 0;
};

// Nothing when rg is not installed. Throws std::runtime_error when it runs
// but fails or finds nothing. threads 0: rg's own choice.
[[nodiscard]] std::optional<CRipgrepTimes> MeasureRipgrep(const CBenchStore& store,
                                                          unsigned threads, int runs);

// The search's CPU time on one thread (MeasureSearchCpuMs) and rg's on one
// thread, taken in turns, so that a change in the machine's pace meets both
// sides alike: the medians of `runs` runs each. No rg times when rg is not
// installed.
struct CSearchCpuFigure {
    double searchCpuMs = 0;
    std::optional<CRipgrepTimes> ripgrep;
};

[[nodiscard]] CSearchCpuFigure MeasureSearchCpuAgainstRipgrep(const CBenchStore& store, int runs);

// The search as a user runs it against rg's, in wall time, with a word no
// message holds: `quorvine-export list --search WORD` over the same
// directories, through the command's own entry with its output kept in
// memory, against the whole `rg -i -l -a WORD` process on rg's own number of
// threads, the two run in turns, at least 15 times each. Prints a `#` line
// with both medians and the threads the scan reads with. Nothing when rg is
// not installed; throws std::runtime_error when either side fails or finds
// the word.
struct CSearchWallFigure {
    double listMs = 0;
    double ripgrepMs = 0;
    unsigned threads = 0; // the scan's
};

[[nodiscard]] std::optional<CSearchWallFigure>
MeasureSearchWallAgainstRipgrep(const CBenchStore& store, int runs);

// The same two cold: the store's pages dropped from the page cache before
// every run of either side (ColdStore.h), `runs` runs of each in turns, rg
// the baseline. No times, and why, when the store could not be made cold.
// Nothing when rg is not installed; throws as the warm figure does.
struct CColdSearchWallFigure {
    std::optional<CPairedTimes> times;
    std::string why;
};

[[nodiscard]] std::optional<CColdSearchWallFigure>
MeasureColdSearchWallAgainstRipgrep(const CBenchStore& store, int runs);
