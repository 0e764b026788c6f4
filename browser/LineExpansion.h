// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pump.h"

#include <functional>

class CEntryIndex;
class CMarkSet;
class CListLine;
class CMessageList;

// The list fill into the browser's list: a top-level line per correspondent
// of the index, in one batch. The list must be empty.
void FillCorrespondents(CMessageList& list, const CEntryIndex& index, IPump& pump);

// What opening a closed folder line puts below it. Both answer how many
// lines went in; a line with no message of its kind gets none and stays
// closed. line must be a line of list.

// A correspondent: "Mail from NAME:" above "Mail sent to NAME:", each only
// when some entry has NAME as its sender, or as its first recipient, and
// each holding its count of messages.
int ExpandCorrespondent(CMessageList& list, CListLine& line, const CEntryIndex& index);

// A group: one message line per entry of the group, newest at the top; of
// two of the same day, the one later in the entry list stands higher. A line
// whose entry is in marks shows the tick, as its other lines do.
// beforeSort runs just before the entries are put in date order, which
// lets the pump run; the caller shows its busy text there.
int ExpandGroup(CMessageList& list, CListLine& line, const CEntryIndex& index,
                const CMarkSet& marks, IPump& pump, const std::function<void()>& beforeSort);
