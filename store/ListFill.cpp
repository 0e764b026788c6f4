// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListFill.h"

#include "Sorting.h"

#include <string>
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
    const auto addName = [&names, &known](const std::string& name) {
        if (known.insert(name).second)
            names.push_back(name);
    };

    CPumpCounter counter(pump, ENTRIES_PER_PUMP);
    for (const auto& entry : entries) {
        counter.Step();
        const CMessageHeader& header = *entry->m_pHeader;
        addName(header.m_strFromName);
        // Only the first recipient is a correspondent.
        if (!header.m_recipients.empty())
            addName(header.m_recipients.front()->m_strName);
    }

    SortNames(names, pump);
    return names;
}
