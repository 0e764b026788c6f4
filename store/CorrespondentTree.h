// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryIndex.h"
#include "EntryList.h"
#include "Pump.h"

#include <string>
#include <vector>

// The browser's tree of correspondents, groups and messages, in the order it
// shows them. The browser opens it a line at a time with the steps below;
// quorvine-export lists it with every line opened. Both read these alone,
// so the two cannot differ.

// Which of a correspondent's mail a group holds.
enum class EMailGroup {
    From,   // "Mail from NAME:": the entries NAME sent
    SentTo, // "Mail sent to NAME:": the entries whose first recipient is NAME
};

// The correspondents of the index, in name collation order (names that
// collate alike keep the order the entries first give them). Sorts, letting
// the pump run.
[[nodiscard]] std::vector<std::string> Correspondents(const CEntryIndex& index, IPump& pump);

// The groups below a correspondent, top to bottom: "Mail from" above "Mail
// sent to", each only when it holds some entry.
[[nodiscard]] std::vector<EMailGroup> CorrespondentGroups(const CEntryIndex& index,
                                                          const std::string& name);

// "Mail from NAME:" or "Mail sent to NAME:" (Windows-1252).
[[nodiscard]] std::string GroupLineText(EMailGroup group, const std::string& name);

// The entries of a group in entry list order; none when the index has no
// such mail.
[[nodiscard]] const std::vector<CMessageEntry*>&
GroupEntries(const CEntryIndex& index, const std::string& name, EMailGroup group);

// A group's entries in the order they are shown: newest first; of two of the
// same day, the one later in the entry list first. Sorts, letting the pump
// run.
[[nodiscard]] std::vector<CMessageEntry*> NewestFirst(std::vector<CMessageEntry*> entries,
                                                      IPump& pump);

// One line of the tree with every line opened.
struct CTreeLine {
    int m_nDepth = 0;                        // 0 correspondent, 1 group, 2 message
    EMailGroup m_group{};                    // of a group line and of its messages
    std::string m_strText;                   // as the browser shows it, Windows-1252
    const CMessageEntry* m_pEntry = nullptr; // the message of a message line
};

// The lines the browser would show for these entries if the user opened
// every correspondent and every group, top to bottom.
[[nodiscard]] std::vector<CTreeLine> BuildOpenTree(const CEntryList& entries);
