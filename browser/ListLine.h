// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineKinds.h"

#include <cstdint>
#include <string>

class CMessageEntry;

// One line of the browser's list: its text (Windows-1252), the line it
// hangs under, its kind, its place in the tree and its state, and, on a
// message line, the entry it stands for. A line carries what it is and
// nothing of how it looks: its bitmaps are derived from it and its parents
// when it is drawn (LineGlyphs.h). The list owns its lines and keeps the
// place of each right as lines go in and out; the parent and the entry are
// borrowed.
class CListLine {
public:
    std::string m_strText;
    CListLine* m_pParent = nullptr;
    CMessageEntry* m_pEntry = nullptr;
    ELineKind m_nKind{};
    std::uint16_t m_nIcon = 0; // the line's own icon (0: none), shown while not marked
    // Kept by the list: where the line stands among the lines of its parent
    // (the top-level lines are the siblings of each other), from 0.
    std::uint32_t m_nSiblingIndex = 0;
    // On a group line: how many messages the group holds, shown or not. Set
    // by whoever puts the line in, and kept by the operations that take
    // messages out.
    std::uint32_t m_nMessages = 0;
    // Kept by the list: 0 on a top-level line (a correspondent), 1 below it
    // (a group), 2 below that (a message).
    std::uint8_t m_nDepth = 0;
    bool m_bLast = true;      // kept by the list: no later line of its parent
    bool m_bFolder = false;   // can be opened; set by the list as the line goes in
    bool m_bExpanded = false; // a folder line whose children follow it; kept by the list
    bool m_bMarked = false;   // a leaf line that shows the tick
    bool m_bPicked = false;   // one of several selected message lines; kept by the list

private:
    friend class CGlyphListBox;
    // Where the list last saw this line; checked before it is trusted.
    mutable std::uint32_t m_nIndexHint = 0;
};
