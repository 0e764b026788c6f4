#pragma once

#include "Alternating.h"
#include "Baseline.h"
#include "BenchStore.h"

#include <cstdint>

// Exporting the whole store to mbox against reading every file of it.
struct CExportFigure {
    CPairedTimes times;
    std::uint64_t mboxBytes = 0; // the size of the mbox written
    CBaselineResult baseline;
};

// Runs "quorvine-export mbox" on the bench store (archive included, every
// date passing) into a new file beside it, removed after each run; the baseline reads every message
// file whole. Throws std::runtime_error when the export does not export every message.
[[nodiscard]] CExportFigure MeasureMboxExport(const CBenchStore& store, int runs);
