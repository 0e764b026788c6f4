// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkSet.h"

#include "MarkedFile.h"

#include <algorithm>

// An entry's mark lives in three places: m_set holds what its file was, m_order its place, the
// slot bits a quick first test. A second Add returns early, so the first Seen() stays.
void CMarkSet::Add(CMessageEntry* entry) {
    if (m_set.contains(entry))
        return;
    m_set.emplace(entry, SeenAsMarked(entry->Path(), entry->Identity()));
    m_order.push_back(entry);
    Flag(entry);
}

void CMarkSet::Remove(const CMessageEntry* entry) {
    if (m_set.erase(entry) != 0)
        std::erase(m_order, entry);
}

void CMarkSet::RemoveAll(const std::unordered_set<const CMessageEntry*>& gone) {
    std::erase_if(m_order, [&gone](const CMessageEntry* entry) { return gone.contains(entry); });
    for (const CMessageEntry* entry : gone)
        m_set.erase(entry);
    // Entries can share a slot, so the bits are rebuilt from the entries left, not cleared one by
    // one.
    std::fill(m_slotFlags.begin(), m_slotFlags.end(), 0);
    for (const CMessageEntry* entry : m_order)
        Flag(entry);
}

void CMarkSet::Clear() {
    m_order.clear();
    m_set.clear();
    std::fill(m_slotFlags.begin(), m_slotFlags.end(), 0);
}

void CMarkSet::Flag(const CMessageEntry* entry) {
    const std::size_t slot = SlotOf(entry);
    // Slot 130 is bit 2 of word 2.
    m_slotFlags[slot / 64] |= std::uint64_t{1} << (slot % 64);
}
