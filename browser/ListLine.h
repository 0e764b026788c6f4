#pragma once

#include "GlyphRow.h"

#include <cstdint>
#include <string>

class CMessageEntry;

// One line of the browser's list: its bitmap row, its text (Windows-1252),
// the line it hangs under, its kind (LineKinds.h) and, on a message line, the
// entry it stands for. The list owns its lines; the parent and the entry are
// borrowed.
class CListLine {
public:
    CGlyphRow m_glyphs;
    std::string m_strText;
    CListLine* m_pParent = nullptr;
    std::uint16_t m_nKind = 0;
    CMessageEntry* m_pEntry = nullptr;

private:
    friend class CGlyphListBox;
    // Where the list last saw this line; checked before it is trusted.
    mutable std::size_t m_nIndexHint = 0;
};
