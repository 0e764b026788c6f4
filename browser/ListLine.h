// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlyphRow.h"

#include <cstdint>
#include <string>

class CMessageEntry;

// One line of the browser's list: its bitmap row, its text (Windows-1252),
// the line it hangs under, its kind (LineKinds.h), its state and, on a
// message line, the entry it stands for. The state is what counts: the list
// draws the node, folder and mark bitmaps of the row from it, and nothing
// reads the state back from the bitmaps. The list owns its lines; the parent
// and the entry are borrowed.
class CListLine {
public:
    CGlyphRow m_glyphs;
    std::string m_strText;
    CListLine* m_pParent = nullptr;
    std::uint16_t m_nKind = 0;
    bool m_bFolder = false;    // can be opened; set by the list as the line goes in
    bool m_bExpanded = false;  // a folder line whose children follow it; kept by the list
    bool m_bMarked = false;    // a leaf line that shows the tick
    bool m_bPicked = false;    // one of several selected message lines; kept by the list
    std::uint16_t m_nIcon = 0; // the line's own icon (0: none), shown while not marked
    CMessageEntry* m_pEntry = nullptr;

private:
    friend class CGlyphListBox;
    // Where the list last saw this line; checked before it is trusted.
    mutable std::size_t m_nIndexHint = 0;
};
