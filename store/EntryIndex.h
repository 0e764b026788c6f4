// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "Pump.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The entries of each correspondent, found without walking the entry list:
// for every name, the entries it sent and the entries whose first recipient
// it is, each in entry list order. Names are the same only byte for byte,
// as the list fill takes them. The index borrows the entries: it must be
// built again whenever the entry list changes, or told of the entries that
// leave it.
class CEntryIndex {
public:
    CEntryIndex() = default;
    // Lets the pump run at every tenth entry.
    CEntryIndex(const CEntryList& entries, IPump& pump);

    // Every correspondent once, in the order the entries first name them.
    [[nodiscard]] std::vector<std::string> Names() const;

    [[nodiscard]] const std::vector<CMessageEntry*>& From(std::string_view name) const;
    [[nodiscard]] const std::vector<CMessageEntry*>& SentTo(std::string_view name) const;

    // Takes the entries of gone out, while they are still alive: the index
    // is then that of the entry list without them, and a name no entry
    // gives any more is gone from it; the names left keep their order (a
    // new fill builds the index anew). Walks only the gone entries' names.
    void Remove(const std::unordered_set<const CMessageEntry*>& gone);

private:
    struct CNameEntries {
        std::vector<CMessageEntry*> m_from;
        std::vector<CMessageEntry*> m_sentTo;
    };
    [[nodiscard]] const CNameEntries* Find(std::string_view name) const;
    CNameEntries& Add(std::string_view name);
    // A view of the name, into an entry that still gives it.
    [[nodiscard]] static std::string_view KeptName(const CNameEntries& entries);

    // Keyed by views of the entries' own names.
    std::unordered_map<std::string_view, CNameEntries> m_names;
    std::vector<std::string_view> m_order;
};
