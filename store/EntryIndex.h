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
    // Lets the pump run at every tenth entry. A large entry list is indexed
    // in parts on several threads.
    CEntryIndex(const CEntryList& entries, IPump& pump);
    // The same in `parts` parts (at least one), each name in one of them,
    // built side by side: the index is the same for any count.
    CEntryIndex(const CEntryList& entries, IPump& pump, unsigned parts);

    // Every correspondent once, in the order the entries first name them.
    [[nodiscard]] std::vector<std::string> Names() const;

    [[nodiscard]] const std::vector<CMessageEntry*>& From(std::string_view name) const;
    [[nodiscard]] const std::vector<CMessageEntry*>& SentTo(std::string_view name) const;

    // Takes the entries of gone out, while they are still alive: the index
    // is then that of the entry list without them, and a name no entry
    // gives any more is gone from it; the names left keep their order (a
    // new fill builds the index anew). Walks only the gone entries' names,
    // and answers them: the names whose entries changed.
    std::unordered_set<std::string> Remove(const std::unordered_set<const CMessageEntry*>& gone);

private:
    struct CNameEntries {
        std::vector<CMessageEntry*> m_from;
        std::vector<CMessageEntry*> m_sentTo;
    };
    // Keyed by views of the entries' own names.
    using CNameMap = std::unordered_map<std::string_view, CNameEntries>;
    // A name first given at m_nAt: twice the entry's place, plus one for
    // its recipient.
    struct CFirstNamed {
        std::size_t m_nAt = 0;
        std::string_view m_name;
    };

    // Indexes the names of the entries whose part is `part` (of
    // m_parts.size()), noting where each name first came.
    void BuildPart(const std::vector<CMessageEntry*>& entries,
                   const std::vector<unsigned char>& partOf, std::size_t part,
                   std::vector<CFirstNamed>& firsts, IPump* pump);
    [[nodiscard]] CNameMap& PartOf(std::string_view name);
    [[nodiscard]] const CNameMap* PartOf(std::string_view name) const;
    [[nodiscard]] const CNameEntries* Find(std::string_view name) const;
    // A view of the name, into an entry that still gives it.
    [[nodiscard]] static std::string_view KeptName(const CNameEntries& entries);

    // A name lives in the part its hash picks: the parts' maps are small
    // enough to be built side by side and each stays in its thread's cache.
    std::vector<CNameMap> m_parts;
    std::vector<std::string_view> m_order;
};
