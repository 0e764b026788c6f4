// The main frame's option dialogs: each shows the current setting, and on
// OK stores the new one, writes it when it outlives the run and rebuilds an
// open browser.

#include "ConfigDialog.h"
#include "EarliestDateDialog.h"
#include "MainFrame.h"
#include "ProfileFile.h"
#include "SearchDialog.h"
#include "StoredSettings.h"

void CMainFrame::OnOptionsConfigure() {
    if (IsWorkRunning())
        return;
    CConfigDialog dialog(this);
    dialog.m_strCompuserveDir = m_strCompuserveDir;
    dialog.m_strArchiveDir = m_strArchiveDir;
    dialog.m_strFileCabinetDir = m_strFileCabinetDir;
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_strCompuserveDir = NormaliseDirectory(dialog.m_strCompuserveDir);
    m_strFileCabinetDir = NormaliseDirectory(dialog.m_strFileCabinetDir);
    m_strArchiveDir = NormaliseDirectory(dialog.m_strArchiveDir);
    reportSettingsWrite(WriteDirectories(CProfileFile(m_strIniPath), m_strCompuserveDir,
                                         m_strFileCabinetDir, m_strArchiveDir));
    if (m_bBrowserOpen != 0)
        RefreshBrowser();
}

void CMainFrame::OnOptionsEarliestDate() {
    if (IsWorkRunning())
        return;
    CEarliestDateDialog dialog(this);
    dialog.m_strDate = m_strEarliestDate;
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_strEarliestDate = dialog.m_strDate;
    reportSettingsWrite(WriteEarliestDate(CProfileFile(m_strIniPath), m_strEarliestDate));
    if (m_bBrowserOpen != 0)
        RefreshBrowser();
}

void CMainFrame::OnOptionsSearch() {
    if (IsWorkRunning())
        return;
    CSearchDialog dialog(this);
    dialog.m_strSearch = m_strSearch;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The search text lasts for this run only.
    m_strSearch = dialog.m_strSearch;
    if (m_bBrowserOpen != 0)
        RefreshBrowser();
}

void CMainFrame::reportSettingsWrite(const CProfileWrite& write) {
    if (const auto text = m_settingsWriteReport.After(write, m_strIniPath))
        ShowMessage(QString::fromLocal8Bit(*text));
}
