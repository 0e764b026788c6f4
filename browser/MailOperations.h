// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryIndex.h"
#include "EntryList.h"
#include "FileSystem.h"
#include "MarkSet.h"
#include "MessageList.h"

#include <string>

// What Mark/Clear, Delete and Archive do to the browser's entries, marks and
// lines. Only messages whose file is gone (removed, or already removed by
// another program) or archived leave the browser; a failed one keeps its
// file, its entry, its lines and its mark. Delete and Archive act on a file
// only while it is the plain file the scan read (the entry's Identity()),
// unchanged since it was marked (the marks' Seen()): one that another
// program changed or replaced since, or a FIFO or a device in its place, is
// a failure with its reason and is left as it is.

// The browser's data the operations change. The index must be of entries;
// it follows them.
struct CMailData {
    CEntryList& m_entries;
    CMarkSet& m_marks;
    CEntryIndex& m_index;
    CMessageList& m_list;
};

// Mark/Clear on the line at s (-1 for none): an unmarked message line is
// marked, and its entry with it; a marked one is cleared, and its entry
// unmarked. Every shown line of the entry follows. Other lines change
// nothing. True when something changed.
bool ToggleMark(CMessageList& list, int s, CMarkSet& marks);

// What Delete or Archive left: how many messages were marked, how many of
// them failed, the first that failed and why.
struct COperationReport {
    int m_nMarked = 0;
    int m_nFailed = 0;
    std::string m_strFirstFailed; // its message file's path
    std::string m_strReason;      // the first failure's reason, in words
    // The first failed because its target's name was taken by another file
    // (Archive: the archive holds another message of that name).
    bool m_bNameTaken = false;

    [[nodiscard]] bool Failed() const { return m_nFailed > 0; }
};

// Removes the file of every marked entry, in entry list order, then drops
// the entries whose file went, with their lines and marks, and every group
// and correspondent line left without a message; a group line that stays
// holds its new count of messages. A file that was already gone (another
// program removed it) counts as removed.
[[nodiscard]] COperationReport DeleteMarked(CMailData& data, IFileSystem& fs);

// Moves the file of every marked entry into archiveDir, opened once for all
// of them, as Delete removes them; an entry whose file already lies there
// leaves the browser with its file untouched, and one whose message the
// archive already holds under its name, in another file, leaves it with its
// folder's copy removed.
[[nodiscard]] COperationReport ArchiveMarked(CMailData& data, const std::string& archiveDir,
                                             IFileSystem& fs);
