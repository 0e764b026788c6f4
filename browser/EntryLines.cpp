// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryLines.h"

#include "GlyphListBox.h"
#include "LineKinds.h"

#include <algorithm>
#include <functional>

// Looks up an entry's message lines in a table sorted by entry pointer and then line index: a
// binary search finds the first place, and a short walk finds the end. The table is made again
// when the list's change count has moved on, which also ends the life of spans handed out earlier.
// An entry without message lines gets an empty span.
std::span<const CEntryLines::CPlace> CEntryLines::Of(const CGlyphListBox& list,
                                                     const CMessageEntry* entry) {
    if (!m_bBuilt || m_nBuiltAt != list.Changes())
        Build(list);
    // std::less orders pointers to unrelated objects, which a plain < does not promise.
    const auto less = [](const CPlace& place, const CMessageEntry* key) {
        return std::less<const CMessageEntry*>()(place.first, key);
    };
    const auto first = std::lower_bound(m_places.begin(), m_places.end(), entry, less);
    auto last = first;
    while (last != m_places.end() && last->first == entry)
        ++last;
    return {first, last};
}

void CEntryLines::Build(const CGlyphListBox& list) {
    m_places.clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CListLine& line = *list.GetItemData(i);
        if (line.m_nKind == LINE_MESSAGE)
            m_places.emplace_back(line.m_pEntry, i);
    }
    // Entry first, then index: an entry's lines stay top to bottom.
    std::sort(m_places.begin(), m_places.end(), [](const CPlace& a, const CPlace& b) {
        return std::less<const CMessageEntry*>()(a.first, b.first) ||
               (a.first == b.first && a.second < b.second);
    });
    m_bBuilt = true;
    m_nBuiltAt = list.Changes();
}
