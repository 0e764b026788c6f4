#include "BrowserSession.h"

#include "LineExpansion.h"
#include "LineKinds.h"

void CBrowserSession::Clear() {
    // The lines and the marks borrow the entries, the index their names:
    // they go first.
    m_list.ResetContent();
    m_marks.Clear();
    m_index = CEntryIndex();
    m_entries.clear();
}

CScanReport CBrowserSession::Scan(const CScanSettings& settings, IPump& pump) {
    Clear();
    CScanReport report = ScanMailStore(settings, m_entries, pump);
    m_index = CEntryIndex(m_entries, pump);
    return report;
}

void CBrowserSession::Fill(IPump& pump) {
    FillCorrespondents(m_list, m_index, pump);
}

bool CBrowserSession::CloseLine(int line) {
    return line >= 0 && m_list.Collapse(line);
}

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

bool CBrowserSession::ToggleMark(int line) {
    return ::ToggleMark(m_list, line, m_marks);
}

CMailData CBrowserSession::MailData() {
    return {m_entries, m_marks, m_index, m_list};
}

COperationReport CBrowserSession::DeleteMarked(IFileSystem& fs) {
    CMailData data = MailData();
    return ::DeleteMarked(data, fs);
}

COperationReport CBrowserSession::ArchiveMarked(const std::string& archiveDir, IFileSystem& fs) {
    CMailData data = MailData();
    return ::ArchiveMarked(data, archiveDir, fs);
}
