// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "Baseline.h"
#include "BenchStore.h"

#include <cstdint>
#include <string>

// Exporting the whole store to mbox, or to a Thunderbird folder tree,
// against reading every file of it.
struct CExportFigure {
    CPairedTimes times;
    std::uint64_t mboxBytes = 0; // the size of the mbox files written
    CBaselineResult baseline;
};

// Runs "quorvine-export COMMAND" (mbox or thunderbird) on the bench store
// (archive included, every date passing) into a new file or directory beside
// it, removed after each run; the baseline reads every message file whole.
// Throws std::runtime_error when the export does not export every message.
[[nodiscard]] CExportFigure MeasureExport(const CBenchStore& store, int runs,
                                          const std::string& command);
