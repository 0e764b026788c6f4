// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailOperations.h"

#include "LineKinds.h"
#include "MessageRemoval.h"
#include "SafeArchive.h"

#include <functional>
#include <optional>
#include <unordered_set>

namespace {

using CEntrySet = std::unordered_set<const CMessageEntry*>;

// The message lines of gone entries go; a group line goes with its last
// shown message, a correspondent line with its last group line.
void RemoveMessageLines(CMessageList& list, const CEntrySet& gone) {
    list.DeleteLines(
        [&gone](const CListLine& line) {
            return line.m_nKind == LINE_MESSAGE && gone.contains(line.m_pEntry);
        },
        true);
}

bool IsGroup(const CListLine& line) {
    return line.m_nKind == LINE_SENT_TO || line.m_nKind == LINE_FROM;
}

// A group line of a name whose entries changed holds what the index now
// has of it.
void RecountGroups(CMessageList& list, const CEntryIndex& index,
                   const std::unordered_set<std::string>& touched) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CListLine& line = *list.GetItemData(i);
        if (!IsGroup(line) || line.m_pParent == nullptr ||
            !touched.contains(line.m_pParent->m_strText))
            continue;
        const std::string& name = line.m_pParent->m_strText;
        line.m_nMessages = static_cast<std::uint32_t>(
            (line.m_nKind == LINE_SENT_TO ? index.SentTo(name) : index.From(name)).size());
    }
}

bool CorrespondentIsDead(const CListLine& line, const CEntryIndex& index) {
    return line.m_nKind == LINE_CORRESPONDENT && index.SentTo(line.m_strText).empty() &&
           index.From(line.m_strText).empty();
}

// Lines whose messages were not shown: a collapsed group, a correspondent
// never opened. Groups first, so that a correspondent has none left. Every
// line had a message before, so only the lines of names whose entries
// changed are asked.
void RemoveDeadLines(CMessageList& list, const CEntryIndex& index,
                     const std::unordered_set<std::string>& touched) {
    RecountGroups(list, index, touched);
    list.DeleteLines(
        [&](const CListLine& line) {
            return IsGroup(line) && line.m_pParent != nullptr &&
                   touched.contains(line.m_pParent->m_strText) && line.m_nMessages == 0;
        },
        false);
    list.DeleteLines(
        [&](const CListLine& line) {
            return line.m_nKind == LINE_CORRESPONDENT && touched.contains(line.m_strText) &&
                   CorrespondentIsDead(line, index);
        },
        false);
}

// Runs operate on every marked entry in entry list order, then takes the
// entries whose operation went through out of the browser. operate answers
// nothing when it succeeded, else the reason it failed.
// Why an operation failed on one message.
struct COperationFailure {
    std::string m_strReason;
    bool m_bNameTaken = false;
};

using COperation = std::function<std::optional<COperationFailure>(CMessageEntry&)>;

COperationReport ApplyToMarked(CMailData& data, const COperation& operate) {
    COperationReport report;
    CEntrySet gone;
    for (CMessageEntry* entry : data.m_entries) {
        if (!data.m_marks.Contains(entry))
            continue;
        ++report.m_nMarked;
        std::optional<COperationFailure> failure = operate(*entry);
        if (!failure) {
            gone.insert(entry);
        } else if (report.m_nFailed++ == 0) {
            report.m_strFirstFailed = entry->Path();
            report.m_strReason = std::move(failure->m_strReason);
            report.m_bNameTaken = failure->m_bNameTaken;
        }
    }
    if (gone.empty())
        return report;
    RemoveMessageLines(data.m_list, gone);
    // The index borrows the entries' names: they leave it before they go.
    const std::unordered_set<std::string> touched = data.m_index.Remove(gone);
    for (const CMessageEntry* entry : gone)
        data.m_entries.Remove(*entry);
    data.m_marks.RemoveAll(gone);
    RemoveDeadLines(data.m_list, data.m_index, touched);
    return report;
}

} // namespace

bool ToggleMark(CMessageList& list, int s, CMarkSet& marks) {
    if (s < 0)
        return false;
    CListLine& line = *list.GetItemData(s);
    if (line.m_nKind != LINE_MESSAGE)
        return false;
    const bool marked = !line.m_bMarked;
    if (marked)
        marks.Add(line.m_pEntry);
    else
        marks.Remove(line.m_pEntry);
    list.SetEntryMarked(line.m_pEntry, marked);
    return true;
}

COperationReport DeleteMarked(CMailData& data, IFileSystem& fs) {
    return ApplyToMarked(data, [&](CMessageEntry& entry) -> std::optional<COperationFailure> {
        const CRemovalResult removal =
            RemoveMessageFile(entry.Path(), data.m_marks.Seen(&entry), fs);
        if (removal.Gone())
            return std::nullopt;
        return COperationFailure{RemovalFailureReason(removal)};
    });
}

COperationReport ArchiveMarked(CMailData& data, const std::string& archiveDir, IFileSystem& fs) {
    // Opened once: every message goes into the one directory, whatever
    // another program does to its path meanwhile.
    const CArchiveDirectory archive(archiveDir, fs);
    return ApplyToMarked(data, [&](CMessageEntry& entry) -> std::optional<COperationFailure> {
        const CArchiveResult result =
            ArchiveMessage(entry.Path(), data.m_marks.Seen(&entry), archive, fs);
        if (result.m_outcome != EArchiveOutcome::Failed)
            return std::nullopt;
        return COperationFailure{ArchiveFailureReason(result),
                                 result.m_step == EArchiveStep::NameTaken};
    });
}
