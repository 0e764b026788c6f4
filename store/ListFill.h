// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "Pump.h"

#include <string>
#include <vector>

// FillMessageList: every correspondent (the sender or first recipient of
// some entry) once, in name collation order: the names the browser's list
// shows at its top level. Names are the same only byte for byte, so names
// differing in case are two correspondents. The pump runs at every tenth
// entry; an empty entry list runs it not at all. Correspondents() in
// CorrespondentTree.h gives the same names from an entry index.
[[nodiscard]] std::vector<std::string> FillMessageList(const CEntryList& entries, IPump& pump);
