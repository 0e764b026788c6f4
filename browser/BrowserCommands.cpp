// The browser's buttons: Mark/Clear, Delete and Archive. The rules are in
// MailOperations; here they are asked for, and their failures shown.

#include "BrowserHost.h"
#include "BrowserTexts.h"
#include "BrowserWnd.h"
#include "NewChild.h"

void CBrowserWnd::OnMarkClear() {
    if (m_host.IsWorkRunning())
        return;
    (void)ToggleMark(m_wndList, m_wndList.GetCurSel(), m_marked);
}

bool CBrowserWnd::MayChangeMarked(const char* question) {
    if (m_host.IsWorkRunning() || m_marked.Empty() || m_wndList.GetCount() == 0)
        return false;
    return m_host.Ask(QString::fromLatin1(question));
}

CMailData CBrowserWnd::MailData() {
    return {m_entries, m_marked, m_index, m_wndList};
}

void CBrowserWnd::OnDelete() {
    if (!MayChangeMarked(DELETE_QUESTION))
        return;
    m_host.BeginWork();
    CMailData data = MailData();
    const CDeleteReport report = DeleteMarked(data, m_host.FileSystem());
    m_host.EndWork();
    if (report.failed > 0) {
        m_host.ShowMessage(QString::fromLatin1(DELETE_FAILED)
                               .arg(report.failed)
                               .arg(PathText(report.firstFailed)));
    }
}

void CBrowserWnd::OnArchive() {
    if (!MayChangeMarked(ARCHIVE_QUESTION))
        return;
    m_host.BeginWork();
    CMailData data = MailData();
    const bool failed = ArchiveMarked(data, m_host.ArchiveDir(), m_host.FileSystem());
    m_host.EndWork();
    if (failed)
        m_host.ShowMessage(QString::fromLatin1(ARCHIVE_FAILED));
}
