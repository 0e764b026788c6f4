// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserSession.h"

#include "LineExpansion.h"
#include "LineKinds.h"
#include "ListSummary.h"
#include "ViewState.h"

#include <algorithm>

// Keeps the browser's list state apart from its window. A scan brings in the entries, the index is
// built over them, and lines and marks are then made from these. ScanStore takes a plain scan the
// first time and a rebuild later, then records settings, notice, idle text and pane. The commands
// that open lines end in OpenLine, which chooses by the line's kind. Long calls let the pump run,
// so a caller must hold off other work on the entries and lines until they return.
void CBrowserSession::Clear() {
    // The lines and the marks borrow the entries, the index their names:
    // they go first.
    m_list.ResetContent();
    m_marks.Clear();
    m_index = CEntryIndex();
    m_entries.Clear();
}

CScanReport CBrowserSession::Scan(const CScanSettings& settings, IPump& pump) {
    // Reads into a local list, so a stopped scan returns with the old entries, index, marks and
    // lines still whole.
    CEntryList found;
    CScanReport report = ScanMailStore(settings, found, pump);
    if (report.m_bStopped)
        return report;
    Clear();
    m_entries = std::move(found);
    // Indexed only after the move, because the index borrows names from m_entries.
    m_index = CEntryIndex(m_entries, pump);
    return report;
}

void CBrowserSession::Fill(IPump& pump) {
    FillCorrespondents(m_list, m_index, pump);
}

CScanReport CBrowserSession::Rebuild(const CScanSettings& settings, IPump& pump, int top) {
    // Taken before the scan, which clears the very lines and marks this reads.
    const CViewState state(m_list, m_marks, top);
    // Set ahead of the scan, so that a stopped one leaves TopLine at the caller's value.
    m_nTopLine = top;
    CScanReport report = Scan(settings, pump);
    if (report.m_bStopped)
        return report;
    Fill(pump);
    // Marks come back before the lines: reopening a group hands m_marks to ExpandGroup, which
    // needs them for the ticks.
    state.RestoreMarks(m_entries, m_marks);
    state.RestoreLines(m_list, [&](int line) { (void)OpenLine(line, pump, [] {}); });
    m_nTopLine = state.TopLine(m_list);
    return report;
}

bool CBrowserSession::CloseLine(int line) {
    return line >= 0 && m_list.Collapse(line);
}

// Does not test whether a folder line is open already. Callers do that first: Expand looks at
// m_bExpanded, and the window tries CloseLine.
COpenOutcome CBrowserSession::OpenLine(int line, IPump& pump,
                                       const std::function<void()>& beforeSort) {
    if (line < 0)
        return {};
    CListLine& opened = *m_list.GetItemData(line);
    switch (opened.m_nKind) {
    case LINE_CORRESPONDENT:
        return {COpenOutcome::EKind::Opened, ExpandCorrespondent(m_list, opened, m_index)};
    case LINE_SENT_TO:
    case LINE_FROM:
        return {COpenOutcome::EKind::Opened,
                ExpandGroup(m_list, opened, m_index, m_marks, pump, beforeSort)};
    case LINE_MESSAGE:
        return {COpenOutcome::EKind::ShowMessage, 0, opened.m_pEntry};
    default:
        return {};
    }
}

COpenOutcome CBrowserSession::Expand(int line, IPump& pump,
                                     const std::function<void()>& beforeSort) {
    if (line < 0 || !m_list.GetItemData(line)->m_bFolder || m_list.GetItemData(line)->m_bExpanded)
        return {};
    return OpenLine(line, pump, beforeSort);
}

COpenOutcome CBrowserSession::Right(int line, IPump& pump,
                                    const std::function<void()>& beforeSort) {
    if (line >= 0 && m_list.GetItemData(line)->m_bExpanded) {
        m_list.SetCurSel(line + 1); // an open line's first child follows it
        return {};
    }
    return Expand(line, pump, beforeSort);
}

bool CBrowserSession::Left(int line) {
    if (line < 0)
        return false;
    // Closing comes first: on an open group one press closes it, and the next goes to its parent.
    if (CloseLine(line))
        return true;
    const CListLine* parent = m_list.GetItemData(line)->m_pParent;
    if (parent == nullptr)
        return false;
    m_list.SetCurSel(m_list.FindLine(parent));
    return true;
}

COpenOutcome CBrowserSession::OpenAllBelow(int line, IPump& pump,
                                           const std::function<void()>& beforeSort) {
    if (line < 0 || !m_list.GetItemData(line)->m_bFolder)
        return {};
    const int before = m_list.GetCount();
    (void)Expand(line, pump, beforeSort);
    const int depth = m_list.GetItemData(line)->m_nDepth;
    int end = line + 1;
    // GetCount is read anew each round, since Expand puts lines in right below end and the loop
    // must visit them too. From a line at depth 0 it walks those at depth 1 and 2 and stops at the
    // next one at depth 0.
    for (; end < m_list.GetCount() && m_list.GetItemData(end)->m_nDepth > depth; ++end) {
        if (m_list.GetItemData(end)->m_bFolder)
            (void)Expand(end, pump, beforeSort);
    }
    return {COpenOutcome::EKind::Opened, m_list.GetCount() - before};
}

COpenOutcome CBrowserSession::ToggleLine(int line, IPump& pump,
                                         const std::function<void()>& beforeSort) {
    // Close first: the other way round, a line just opened would be closed again at once.
    if (CloseLine(line))
        return {};
    return Expand(line, pump, beforeSort);
}

bool CBrowserSession::IsOnBox(int line, int column) const {
    // The box is the node, drawn after a column for each level above.
    const CListLine* item = m_list.GetItemData(line);
    return item->m_bFolder && column == item->m_nDepth;
}

// Every press overwrites m_nBoxPressed, with -1 when it misses a box, so DoubleClickActs judges by
// the latest press alone.
bool CBrowserSession::PressToggles(int line, int column) {
    m_nBoxPressed = line >= 0 && IsOnBox(line, column) ? line : -1;
    return m_nBoxPressed != -1;
}

bool CBrowserSession::DoubleClickActs(int line) {
    const bool toggled = line == m_nBoxPressed;
    m_nBoxPressed = -1;
    return !toggled;
}

void CBrowserSession::Select(int line, ESelectHow how) {
    SelectLine(m_list, line, how);
}

bool CBrowserSession::ToggleMark(int line) {
    if (m_list.AnyPicked())
        return TogglePickedMarks(m_list, m_marks);
    return ::ToggleMark(m_list, line, m_marks);
}

void CBrowserSession::KeepSelection() {
    const int lost = m_list.LostSelection();
    if (m_list.GetCurSel() < 0 && lost >= 0 && m_list.GetCount() > 0)
        m_list.SetCurSel(std::min(lost, m_list.GetCount() - 1));
}

CMailData CBrowserSession::MailData() {
    return {m_entries, m_marks, m_index, m_list};
}

COperationReport CBrowserSession::DeleteMarked(IFileSystem& fs) {
    CMailData data = MailData();
    const COperationReport report = ::DeleteMarked(data, fs);
    KeepSelection();
    return report;
}

COperationReport CBrowserSession::ArchiveMarked(const std::string& archiveDir, IFileSystem& fs) {
    CMailData data = MailData();
    const COperationReport report = ::ArchiveMarked(data, archiveDir, fs);
    KeepSelection();
    return report;
}

CScanReport CBrowserSession::ScanStore(const CScanSettings& settings, IPump& pump, int top) {
    const bool first = !m_bBuilt;
    CScanReport report = first ? Scan(settings, pump) : Rebuild(settings, pump, top);
    // A stopped rebuild leaves the old entries listed, so their settings must stay too, or
    // SummaryText would describe the wrong scan.
    if (!report.m_bStopped || first) {
        m_scanned = settings;
        m_scanned.m_strSearch = report.m_strSearch;
    }
    // The notice comes first: the idle text and the pane below are both worked out from it.
    m_notice = StoreNoticeAfter(report, settings, first);
    m_strIdle = IdleTextAfter(report, m_notice);
    // A notice that fills the list names the directories itself.
    if (!report.m_bStopped)
        m_pane = SkippedPaneOf(m_notice ? std::vector<CUnreadableDirectory>{} : report.m_unreadable,
                               report.m_skipped);
    // Set even when the first scan was stopped, so the next call goes through Rebuild, which fills
    // the list itself.
    m_bBuilt = true;
    return report;
}

std::size_t CBrowserSession::CorrespondentCount() const {
    return static_cast<std::size_t>(m_list.TopLevelCount());
}

std::string CBrowserSession::SummaryText() const {
    return ListSummaryText(m_entries.size(), CorrespondentCount(), m_scanned, LocalToday());
}
