// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageEntry.h"

#include <unordered_set>
#include <vector>

// The marked entries, each once, in marking order, with a membership test
// that walks nothing. The entries are borrowed from the browser's entry list.
class CMarkSet {
public:
    // Appends entry unless it is marked already.
    void Add(CMessageEntry* entry);
    void Remove(const CMessageEntry* entry);
    // Removes every entry of gone.
    void RemoveAll(const std::unordered_set<const CMessageEntry*>& gone);
    void Clear();

    [[nodiscard]] bool Contains(const CMessageEntry* entry) const { return m_set.contains(entry); }
    [[nodiscard]] bool Empty() const { return m_order.empty(); }
    [[nodiscard]] const std::vector<CMessageEntry*>& Entries() const { return m_order; }

private:
    std::vector<CMessageEntry*> m_order;
    std::unordered_set<const CMessageEntry*> m_set;
};
