// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineExpansion.h"

#include "CorrespondentTree.h"
#include "EntryIndex.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "MarkSet.h"
#include "MessageList.h"
#include "ResourceIds.h"

#include <memory>
#include <vector>

namespace {

// Sets only what the caller knows; depth and sibling place stay at their defaults until the list
// fills them in. The entry is borrowed, and null on folder lines.
std::unique_ptr<CListLine> NewLine(ELineKind kind, CMessageEntry* entry = nullptr) {
    auto line = std::make_unique<CListLine>();
    line->m_nKind = kind;
    line->m_pEntry = entry;
    return line;
}

// The count comes from the index, so a closed group knows its total before any of its message
// lines exist.
CNewLine GroupLine(EMailGroup group, const std::string& name, const CEntryIndex& index) {
    const bool from = group == EMailGroup::From;
    auto line = NewLine(from ? LINE_FROM : LINE_SENT_TO);
    line->m_nMessages = static_cast<std::uint32_t>(GroupEntries(index, name, group).size());
    return {GroupLineText(group, name), from ? IDB_ARROW_RIGHT : IDB_ARROW_LEFT, true,
            std::move(line)};
}

int Insert(CMessageList& list, std::vector<CNewLine> lines, CListLine& parent) {
    // Taken before the move, which leaves nothing dependable to count.
    const int count = static_cast<int>(lines.size());
    return list.InsertChildLines(std::move(lines), &parent) ? count : 0;
}

} // namespace

void FillCorrespondents(CMessageList& list, const CEntryIndex& index, IPump& pump) {
    std::vector<std::string> names = Correspondents(index, pump);
    std::vector<CNewLine> lines;
    lines.reserve(names.size());
    for (std::string& name : names)
        lines.push_back({std::move(name), IDB_PERSON, true, NewLine(LINE_CORRESPONDENT)});
    list.InsertTopLevelLines(std::move(lines));
}

int ExpandCorrespondent(CMessageList& list, CListLine& line, const CEntryIndex& index) {
    const std::string& name = line.m_strText;
    const std::vector<EMailGroup> shown = CorrespondentGroups(index, name);
    std::vector<CNewLine> groups;
    // Each goes in directly below the correspondent: the lowest first.
    for (auto group = shown.rbegin(); group != shown.rend(); ++group)
        groups.push_back(GroupLine(*group, name, index));
    return Insert(list, std::move(groups), line);
}

// The group's name stands only in its parent's text, so a line without a parent opens nothing. The
// line and the marks are used again after the pump has run, so both must outlive whatever the pump
// handles.
int ExpandGroup(CMessageList& list, CListLine& line, const CEntryIndex& index,
                const CMarkSet& marks, IPump& pump, const std::function<void()>& beforeSort) {
    if (line.m_pParent == nullptr)
        return 0;
    // Any kind but LINE_SENT_TO is taken as From; the caller must pass a group line.
    const EMailGroup group = line.m_nKind == LINE_SENT_TO ? EMailGroup::SentTo : EMailGroup::From;
    const std::vector<CMessageEntry*>& entries =
        GroupEntries(index, line.m_pParent->m_strText, group);
    // Leaves before beforeSort, so an empty group brings up no busy text.
    if (entries.empty())
        return 0;
    beforeSort();
    const std::vector<CMessageEntry*> shown = NewestFirst(entries, pump);

    std::vector<CNewLine> messages;
    messages.reserve(shown.size());
    // Each goes in directly below the group: the lowest first.
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
        // With Aug 15 before Aug 14 in shown, Aug 14 is pushed first and Aug 15 last, which ends
        // on top.
        auto message = NewLine(LINE_MESSAGE, *entry);
        // Marks belong to entries, not lines: one set while this group was closed had no line here
        // to show it, so it is read from the set now.
        message->m_bMarked = marks.Contains(*entry);
        messages.push_back({MessageLineText((*entry)->Stamp(), (*entry)->Subject()), IDB_MESSAGE,
                            false, std::move(message)});
    }
    return Insert(list, std::move(messages), line);
}
