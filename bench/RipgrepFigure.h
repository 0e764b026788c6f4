#pragma once

#include "BenchStore.h"

#include <optional>

// What `rg -i -l -a WORD` takes over the store's File Cabinet and archive,
// with the search word of the search figure: the median of `runs` runs.
struct CRipgrepTimes {
    double cpuMs = 0; // user and system time of the process
    double wallMs = 0;
};

// Nothing when rg is not installed. Throws std::runtime_error when it runs
// but fails or finds nothing.
[[nodiscard]] std::optional<CRipgrepTimes> MeasureRipgrep(const CBenchStore& store,
                                                          unsigned threads, int runs);
