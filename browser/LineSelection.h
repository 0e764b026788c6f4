// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MarkSet.h"
#include "MessageList.h"

// Several message lines selected at once, beside the list's one selected
// line: a range from the anchor (Shift), or lines added one by one (Ctrl).
// While no line is picked, the selected line alone is the selection, and
// everything acts on it as on a list of single selection.

// How a line is selected: alone (every pick dropped), as the end of a range
// of message lines from the anchor, or added to the picked lines or taken
// out of them.
enum class ESelectHow { Only, Range, Toggle };

// Selects the line at index (it must name a line) the given way.
void SelectLine(CMessageList& list, int index, ESelectHow how);

// Mark/Clear on each picked message: an unmarked one is marked, a marked
// one cleared, a message picked through two of its lines once. True when
// something changed.
bool TogglePickedMarks(CMessageList& list, CMarkSet& marks);
