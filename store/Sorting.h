// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageEntry.h"
#include "Pump.h"

#include <string>
#include <vector>

// Both sorts are stable, O(n log n), and let the pump run at every tenth
// comparison.

// SortNames: ascending by the name collation (Win1252.h), stable.
void SortNames(std::vector<std::string>& names, IPump& pump);

// SortEntriesByDate: ascending by date key, stable: messages of one day keep
// the order they were given in. Takes borrowed entries; every entry must have
// its header. Showing "Sorting mail -- please wait." meanwhile is the
// caller's part.
void SortEntriesByDate(std::vector<CMessageEntry*>& entries, IPump& pump);
