// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkSet.h"

#include <algorithm>

void CMarkSet::Add(CMessageEntry* entry) {
    if (m_set.insert(entry).second) {
        m_order.push_back(entry);
        ++m_slotCounts[SlotOf(entry)];
    }
}

void CMarkSet::Remove(const CMessageEntry* entry) {
    if (m_set.erase(entry) != 0) {
        --m_slotCounts[SlotOf(entry)];
        std::erase(m_order, entry);
    }
}

void CMarkSet::RemoveAll(const std::unordered_set<const CMessageEntry*>& gone) {
    std::erase_if(m_order, [&gone](const CMessageEntry* entry) { return gone.contains(entry); });
    for (const CMessageEntry* entry : gone) {
        if (m_set.erase(entry) != 0)
            --m_slotCounts[SlotOf(entry)];
    }
}

void CMarkSet::Clear() {
    m_order.clear();
    m_set.clear();
    std::fill(m_slotCounts.begin(), m_slotCounts.end(), 0);
}
