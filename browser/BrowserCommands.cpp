// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's buttons: Mark/Clear, Delete and Archive. The rules are in
// the session; here they are asked for, and their failures shown.

#include "BrowserHost.h"
#include "BrowserTexts.h"
#include "BrowserWnd.h"
#include "OperationFailureTexts.h"

// Each handler does nothing while work runs, and hands the rest to the session. Delete and Archive
// also need a mark, a line in the list and a Yes, then change the mail store between BeginWork and
// EndWork. A failure is shown only after EndWork, so the message box does not hold the work open.
void CBrowserWnd::OnMarkClear() {
    if (m_host.IsWorkRunning())
        return;
    (void)m_session.ToggleMark(m_session.List().GetCurSel());
    FocusList();
}

bool CBrowserWnd::MayChangeMarked(const char* question) {
    if (m_host.IsWorkRunning() || m_session.Marks().Empty() || m_session.List().GetCount() == 0)
        return false;
    return m_host.Ask(QString::fromLatin1(question));
}

void CBrowserWnd::OnDelete() {
    if (!MayChangeMarked(DELETE_QUESTION))
        return;
    m_host.BeginWork();
    const COperationReport report = m_session.DeleteMarked(m_host.FileSystem());
    m_host.EndWork();
    if (report.Failed())
        m_host.ShowMessage(QString::fromStdString(DeleteFailedText(report)));
}

void CBrowserWnd::OnArchive() {
    if (!MayChangeMarked(ARCHIVE_QUESTION))
        return;
    m_host.BeginWork();
    // Read once, so that a failure text names the directory this run used.
    const std::string archiveDir = m_host.ArchiveDir();
    const COperationReport report = m_session.ArchiveMarked(archiveDir, m_host.FileSystem());
    m_host.EndWork();
    if (report.Failed())
        m_host.ShowMessage(QString::fromStdString(ArchiveFailedText(report, archiveDir)));
}
