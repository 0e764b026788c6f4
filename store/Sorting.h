#pragma once

#include "MessageEntry.h"
#include "Pump.h"

#include <string>
#include <vector>

// SortNames: ascending by the name collation (Win1252.h), stable.
void SortNames(std::vector<std::string>& names, IPump& pump);

// SortEntriesByDate: ascending by date key, stable: messages of one day keep
// the order they were given in. Takes borrowed entries.
void SortEntriesByDate(std::vector<CMessageEntry*>& entries, IPump& pump);
