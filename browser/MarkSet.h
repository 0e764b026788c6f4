// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageEntry.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The marked entries, each once, in marking order, with a membership test
// that walks nothing. The entries are borrowed from the browser's entry list.
// Each keeps what its file was as it was marked, which Delete and Archive
// compare the file with before they act on it.
class CMarkSet {
public:
    // Appends entry unless it is marked already, and looks at its file.
    void Add(CMessageEntry* entry);
    void Remove(const CMessageEntry* entry);
    // Removes every entry of gone.
    void RemoveAll(const std::unordered_set<const CMessageEntry*>& gone);
    void Clear();

    [[nodiscard]] bool Contains(const CMessageEntry* entry) const {
        return Flagged(SlotOf(entry)) && m_set.contains(entry);
    }
    // What the marked entry's file was as it was marked (SeenAsMarked).
    [[nodiscard]] const CSeenFile& Seen(const CMessageEntry* entry) const {
        return m_set.at(entry);
    }
    [[nodiscard]] bool Empty() const { return m_order.empty(); }
    [[nodiscard]] const std::vector<CMessageEntry*>& Entries() const { return m_order; }

private:
    static constexpr unsigned SLOT_BITS = 20;
    [[nodiscard]] static std::size_t SlotOf(const CMessageEntry* entry) {
        return static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(entry) * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS));
    }
    [[nodiscard]] bool Flagged(std::size_t slot) const {
        return ((m_slotFlags[slot / 64] >> (slot % 64)) & 1U) != 0;
    }
    void Flag(const CMessageEntry* entry);

    std::vector<CMessageEntry*> m_order;
    std::unordered_map<const CMessageEntry*, CSeenFile> m_set;
    // A bit per slot, set for the slot of every marked entry: an entry whose
    // slot has none is not marked, found without the set's division. Delete
    // and Archive ask this of every entry of the list, so the slots are many
    // (one marked entry of a hundred shares its slot at 10,000 marks). An
    // unmarked entry may leave its bit set until the marks are taken out
    // together; it then only costs a look into the set.
    std::vector<std::uint64_t> m_slotFlags =
        std::vector<std::uint64_t>((std::size_t{1} << SLOT_BITS) / 64);
};
