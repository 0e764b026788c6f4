// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrespondentTree.h"

#include "LineTexts.h"
#include "Sorting.h"

#include <algorithm>

// Turns an entry index into the lines of a fully opened tree: sorted correspondents at depth 0,
// their groups at depth 1, and each group's messages, newest first, at depth 2. BuildOpenTree
// calls the other functions in that order and gathers the lines from top to bottom.
std::vector<std::string> Correspondents(const CEntryIndex& index, IPump& pump) {
    std::vector<std::string> names = index.Names();
    SortNames(names, pump);
    return names;
}

std::vector<EMailGroup> CorrespondentGroups(const CEntryIndex& index, const std::string& name) {
    std::vector<EMailGroup> groups;
    // The list fixes the order, From before SentTo. A group without entries is left out, so no
    // group line stands without messages under it.
    for (const EMailGroup group : {EMailGroup::From, EMailGroup::SentTo})
        if (!GroupEntries(index, name, group).empty())
            groups.push_back(group);
    return groups;
}

std::string GroupLineText(EMailGroup group, const std::string& name) {
    return group == EMailGroup::From ? FromLineText(name) : SentToLineText(name);
}

const std::vector<CMessageEntry*>& GroupEntries(const CEntryIndex& index, const std::string& name,
                                                EMailGroup group) {
    return group == EMailGroup::From ? index.From(name) : index.SentTo(name);
}

// Takes the list by value: GroupEntries returns a reference to the index's own list, which must
// keep its order while this copy is sorted and reversed.
std::vector<CMessageEntry*> NewestFirst(std::vector<CMessageEntry*> entries, IPump& pump) {
    // The sort is stable: turned round, the later of one day comes first.
    SortEntriesByDate(entries, pump);
    std::reverse(entries.begin(), entries.end());
    return entries;
}

std::vector<CTreeLine> BuildOpenTree(const CEntryList& entries) {
    CNoPump pump;
    const CEntryIndex index(entries, pump);
    std::vector<CTreeLine> lines;
    for (const std::string& name : Correspondents(index, pump)) {
        // Name and group lines carry a null entry; only message lines point to one.
        lines.push_back({0, {}, name, nullptr});
        for (const EMailGroup group : CorrespondentGroups(index, name)) {
            lines.push_back({1, group, GroupLineText(group, name), nullptr});
            for (const CMessageEntry* entry : NewestFirst(GroupEntries(index, name, group), pump))
                lines.push_back(
                    {2, group, MessageLineText(entry->Stamp(), entry->Subject()), entry});
        }
    }
    return lines;
}
