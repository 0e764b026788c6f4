// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListFill.h"

#include "Sorting.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr unsigned ENTRIES_PER_PUMP = 10;

} // namespace

std::vector<std::string> FillMessageList(const CEntryList& entries, IPump& pump) {
    std::vector<std::string> names;
    // Copies, not views of the entries' names: a name met again is compared
    // with a copy close at hand rather than with the header that first held
    // it, somewhere in the whole store's entries.
    std::unordered_set<std::string> known;
    const auto addName = [&names, &known](std::string_view name) {
        const auto [place, added] = known.emplace(name);
        if (added)
            names.push_back(*place);
    };

    CPumpCounter counter(pump, ENTRIES_PER_PUMP);
    for (const CMessageEntry* entry : entries) {
        counter.Step();
        addName(entry->FromName());
        // Only the first recipient is a correspondent.
        if (entry->HasRecipient())
            addName(entry->RecipientName());
    }

    SortNames(names, pump);
    return names;
}
