#pragma once

#include "MessageEntry.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The entries of each correspondent, found without walking the entry list:
// for every name, the entries it sent and the entries whose first recipient
// it is, each in entry list order. Names are the same only byte for byte,
// as the list fill takes them. The index borrows the entries: it must be
// built again whenever the entry list changes.
class CEntryIndex {
public:
    CEntryIndex() = default;
    explicit CEntryIndex(const CEntryList& entries);

    [[nodiscard]] const std::vector<CMessageEntry*>& From(std::string_view name) const;
    [[nodiscard]] const std::vector<CMessageEntry*>& SentTo(std::string_view name) const;

private:
    struct CNameEntries {
        std::vector<CMessageEntry*> from;
        std::vector<CMessageEntry*> sentTo;
    };
    [[nodiscard]] const CNameEntries* Find(std::string_view name) const;

    // Keyed by views of the entries' own names.
    std::unordered_map<std::string_view, CNameEntries> m_names;
};
