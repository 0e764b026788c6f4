// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's Options commands: each dialog shows the current setting,
// and on OK the options flow stores the new one, writes it when it outlives
// the run and rebuilds an open browser.

#include "ConfigDialog.h"
#include "EarliestDateDialog.h"
#include "MainFrame.h"
#include "SearchDialog.h"

void CMainFrame::OnOptionsConfigure() {
    if (!m_options.MayRun())
        return;
    CConfigDialog dialog(this);
    dialog.m_strCompuserveDir = m_settings.CompuserveDir();
    dialog.m_strArchiveDir = m_settings.ArchiveDir();
    dialog.m_strFileCabinetDir = m_settings.FileCabinetDir();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_options.ApplyDirectories(
        {dialog.m_strCompuserveDir, dialog.m_strFileCabinetDir, dialog.m_strArchiveDir});
}

void CMainFrame::OnOptionsEarliestDate() {
    if (!m_options.MayRun())
        return;
    CEarliestDateDialog dialog(this);
    dialog.m_strDate = m_settings.EarliestDate();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_options.ApplyEarliestDate(dialog.m_strDate);
}

void CMainFrame::OnOptionsSearch() {
    if (!m_options.MayRun())
        return;
    CSearchDialog dialog(this);
    dialog.m_strSearch = m_settings.Search();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_options.ApplySearch(dialog.m_strSearch);
}

void CMainFrame::OnOptionsIncludeArchives() {
    m_options.ToggleIncludeArchives();
}

void CMainFrame::TellUser(const std::string& text) {
    ShowMessage(QString::fromLocal8Bit(text));
}

void CMainFrame::SettingsChanged() {
    updateMenus();
}
