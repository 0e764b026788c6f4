// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeftOutCounts.h"
#include "Scan.h"

#include <string>

// What the end of an export's last line says of the messages the filters
// left out: "; left out: 2436 older than 1/1/99 (...), 2 in the archive
// (...); --all exports every message", each group with the option that
// takes it in; empty when nothing was left out. settings are those the run
// scanned with (the date and the search text it names).
[[nodiscard]] std::string LeftOutText(const CLeftOutCounts& counts, const CScanSettings& settings);
