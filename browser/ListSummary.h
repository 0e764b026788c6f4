// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EarliestDateCheck.h"
#include "Scan.h"

#include <cstddef>
#include <string>

// The status bar's word on the list: how many messages and correspondents
// it lists, and the filters the scan applied, e.g.
// "1,204 messages, 37 correspondents; since 1/1/95; search: FLAMENCO; with archives".
// An earliest date after today (as two-digit years are read) is named with
// its year, since it leaves every message out. The text is Windows-1252, as
// the search text is.
[[nodiscard]] std::string ListSummaryText(std::size_t messages, std::size_t correspondents,
                                          const CScanSettings& settings, const CCalendarDay& today);
