// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CGlyphListBox;
class CMessageEntry;

// Where each entry's message lines stand in a list, found without walking
// the list: a table of entry and line index in entry order, made on the first
// look after lines went in or out (CGlyphListBox::Changes), so that marking
// messages one by one, or a range of them, costs what it marks and not the
// list's length each time.
class CEntryLines {
public:
    using CPlace = std::pair<const CMessageEntry*, int>;

    // The indices in list of entry's message lines, top to bottom; valid
    // until lines of list go in or out.
    [[nodiscard]] std::span<const CPlace> Of(const CGlyphListBox& list, const CMessageEntry* entry);

private:
    void Build(const CGlyphListBox& list);

    std::vector<CPlace> m_places;
    bool m_bBuilt = false;
    std::uint64_t m_nBuiltAt = 0; // the list's Changes() the table was made at
};
