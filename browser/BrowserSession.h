// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryIndex.h"
#include "EntryList.h"
#include "FileSystem.h"
#include "LineSelection.h"
#include "MailOperations.h"
#include "MarkSet.h"
#include "MessageList.h"
#include "Pump.h"
#include "Scan.h"
#include "SkippedPane.h"
#include "StatusTexts.h"
#include "StoreNotice.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What opening a line came to: a folder line was opened (with how many
// lines went in below it; none when it has no message of its kind), or the
// line stands for a message to be shown in a viewer, or nothing happened.
struct COpenOutcome {
    enum class EKind { Nothing, Opened, ShowMessage };
    EKind m_kind = EKind::Nothing;
    int m_nInserted = 0;                     // Opened
    const CMessageEntry* m_pEntry = nullptr; // ShowMessage
};

// The browser's state and rules, without a window: the entries of the last
// scan, their index, the marks and the lines of the list with their tree,
// and what the browser's commands do to them. Lines are named by their index
// in List(); every index must name a line unless an operation says
// otherwise. It frees what it holds in one order: the lines and the marks
// borrow the entries, and the index borrows their names, so those go first.
// A window shows List() and turns the user's actions into these calls.
class CBrowserSession {
public:
    CBrowserSession() = default;
    CBrowserSession(const CBrowserSession&) = delete;
    CBrowserSession& operator=(const CBrowserSession&) = delete;
    ~CBrowserSession() = default;

    // Scans the mail store with settings, letting pump run; then throws
    // away the lines, the marks, the index and the entries and takes what
    // the scan found, indexed. The list stays empty until Fill. A scan that
    // was stopped (the report says so) changes nothing.
    [[nodiscard]] CScanReport Scan(const CScanSettings& settings, IPump& pump);
    // Puts a top-level line per correspondent into the empty list.
    void Fill(IPump& pump);
    // Scan and Fill, keeping what the list showed: the lines that were open
    // are opened again, the selected and picked lines selected again, where
    // they still exist (else the selection goes to the nearest of its
    // parents, or to the same place); the marks of messages still listed
    // stay, those of messages gone are dropped. top is the first line in
    // view (-1 for none); TopLine then tells where it stands. A stopped
    // scan changes nothing.
    [[nodiscard]] CScanReport Rebuild(const CScanSettings& settings, IPump& pump, int top = -1);
    // The line to show first in view after the last Rebuild: the one that
    // was first before, where it stands now (top as it was after a stopped
    // scan); -1 when it went, and the view shows the selection instead.
    [[nodiscard]] int TopLine() const { return m_nTopLine; }

    // Closes the line when it is an open folder line; true when it was.
    bool CloseLine(int line);
    // Opens the line (-1 for none): a correspondent gets its groups, a group
    // its messages, newest first, marked ones with the tick. beforeSort runs
    // before a group's entries are put in date order, which lets pump run.
    [[nodiscard]] COpenOutcome OpenLine(int line, IPump& pump,
                                        const std::function<void()>& beforeSort);

    // The tree's keys on the line (-1 for none). Expand opens a closed
    // folder line (+, and Right on it). Right on an open line selects its
    // first child; Left closes an open line, or on a child selects its
    // parent (- only closes). OpenAllBelow opens the line and every group
    // below it (*), answering how many lines now stand below it that did
    // not. ToggleLine opens or closes a folder line (a click on its box).
    [[nodiscard]] COpenOutcome Expand(int line, IPump& pump,
                                      const std::function<void()>& beforeSort);
    [[nodiscard]] COpenOutcome Right(int line, IPump& pump,
                                     const std::function<void()>& beforeSort);
    bool Left(int line);
    [[nodiscard]] COpenOutcome OpenAllBelow(int line, IPump& pump,
                                            const std::function<void()>& beforeSort);
    [[nodiscard]] COpenOutcome ToggleLine(int line, IPump& pump,
                                          const std::function<void()>& beforeSort);
    // Whether the glyph column (0 the leftmost bitmap of a line) is the
    // [+]/[-] box of the folder line at line.
    [[nodiscard]] bool IsOnBox(int line, int column) const;
    // The left button went down on line at column: true when the press came
    // on the line's box and so opens or closes it. A double-click on line
    // then still has to open or close it (DoubleClickActs) unless its first
    // press did so on the box already: the line ends opened when it was
    // closed, and closed when it was open, wherever the double-click falls.
    [[nodiscard]] bool PressToggles(int line, int column);
    [[nodiscard]] bool DoubleClickActs(int line);

    // Selects a line alone, as the end of a range, or adds or takes it out
    // of the picked lines (LineSelection.h).
    void Select(int line, ESelectHow how);

    // Mark/Clear: on each picked message when some are picked, else on the
    // line (-1 for none); true when something changed.
    bool ToggleMark(int line);
    // Delete and Archive of the marked messages (MailOperations.h).
    [[nodiscard]] COperationReport DeleteMarked(IFileSystem& fs);
    [[nodiscard]] COperationReport ArchiveMarked(const std::string& archiveDir, IFileSystem& fs);

    [[nodiscard]] CMessageList& List() { return m_list; }
    [[nodiscard]] const CMessageList& List() const { return m_list; }
    [[nodiscard]] const CEntryList& Entries() const { return m_entries; }
    [[nodiscard]] const CEntryIndex& Index() const { return m_index; }
    [[nodiscard]] const CMarkSet& Marks() const { return m_marks; }
    [[nodiscard]] const std::vector<CMessageEntry*>& Marked() const { return m_marks.Entries(); }

    // The browser's scan: the first one (Scan; the window fills the list
    // once its view is made) when none was taken in yet, else Rebuild. It
    // keeps the settings the listed entries were scanned with, with the
    // search text as the scan gave it back: those of the first scan, stopped
    // or not, and of each later one that was not stopped; top is Rebuild's.
    // And it keeps what
    // the browser says of it: the notice that fills an empty list
    // (StoreNoticeAfter), the status bar's idle text, and the skipped-files
    // pane of the scan the list came from (a stopped rebuild keeps the
    // list's; a stopped first scan lists nothing and has none), which
    // leaves to a notice the directories it names.
    [[nodiscard]] CScanReport ScanStore(const CScanSettings& settings, IPump& pump, int top = -1);
    // Whether a first scan was taken in.
    [[nodiscard]] bool IsBuilt() const { return m_bBuilt; }
    [[nodiscard]] const CScanSettings& Scanned() const { return m_scanned; }
    // The notice of the last ScanStore, or none.
    [[nodiscard]] const std::optional<CStoreNotice>& Notice() const { return m_notice; }
    // The status bar's text when no work runs, in the local encoding.
    [[nodiscard]] const std::string& IdleText() const { return m_strIdle; }
    [[nodiscard]] const CSkippedPane& SkippedPane() const { return m_pane; }
    // The correspondents listed: the lines at the top of the tree.
    [[nodiscard]] std::size_t CorrespondentCount() const;
    // The status bar's word on the list (ListSummaryText), Windows-1252.
    [[nodiscard]] std::string SummaryText() const;

private:
    void Clear();
    // After lines went: a selection whose line went moves to the line that
    // took its place, or the last line.
    void KeepSelection();
    [[nodiscard]] CMailData MailData();

    // Declared so that each borrower goes before what it borrows from.
    CEntryList m_entries;
    CEntryIndex m_index; // of m_entries
    CMarkSet m_marks;    // borrowed from m_entries, in marking order
    CMessageList m_list; // message lines borrow m_entries

    CScanSettings m_scanned; // the settings the listed entries were scanned with
    bool m_bBuilt = false;   // a first scan was taken in
    std::optional<CStoreNotice> m_notice;
    std::string m_strIdle = IDLE_MESSAGE;
    CSkippedPane m_pane;
    int m_nBoxPressed = -1; // the line whose box the last press toggled
    int m_nTopLine = -1;    // TopLine
};
