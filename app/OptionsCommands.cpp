// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsCommands.h"

#include "AppSettings.h"
#include "ConfigDialog.h"
#include "EarliestDateDialog.h"
#include "KeyboardReturn.h"
#include "MainFrame.h"
#include "SearchDialog.h"

COptionsCommands::COptionsCommands(CMainFrame& frame, CAppSettings& settings,
                                   const CFrameFlags& flags, const CWorkGuard& work)
    : m_frame(frame), m_settings(settings), m_flow(settings, flags, work, *this) {}

void COptionsCommands::OnOptionsConfigure() {
    if (!m_flow.MayRun())
        return;
    // The keys go back once the refresh that OK starts has ended too.
    const CKeyboardReturn keys(m_frame, true);
    CConfigDialog dialog(&m_frame);
    dialog.m_strCompuserveDir = m_settings.CompuserveDir();
    dialog.m_strArchiveDir = m_settings.ArchiveDir();
    dialog.m_strFileCabinetDir = m_settings.FileCabinetDir();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_flow.ApplyDirectories(
        {dialog.m_strCompuserveDir, dialog.m_strFileCabinetDir, dialog.m_strArchiveDir});
}

void COptionsCommands::OnOptionsEarliestDate() {
    if (!m_flow.MayRun())
        return;
    // The keys go back once the refresh that OK starts has ended too.
    const CKeyboardReturn keys(m_frame, true);
    CEarliestDateDialog dialog(&m_frame);
    dialog.m_strDate = m_settings.EarliestDate();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_flow.ApplyEarliestDate(dialog.m_strDate);
}

void COptionsCommands::OnOptionsSearch() {
    if (!m_flow.MayRun())
        return;
    // The keys go back once the refresh that OK starts has ended too.
    const CKeyboardReturn keys(m_frame, true);
    CSearchDialog dialog(&m_frame);
    dialog.m_strSearch = m_settings.Search();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_flow.ApplySearch(dialog.m_strSearch);
}

void COptionsCommands::OnOptionsIncludeArchives() {
    m_flow.ToggleIncludeArchives();
}

void COptionsCommands::TellUser(const std::string& text) {
    m_frame.ShowMessage(QString::fromLocal8Bit(text));
}

void COptionsCommands::SettingsChanged() {
    m_frame.UpdateMenus();
}

void COptionsCommands::RefreshBrowser() {
    m_frame.RefreshBrowser();
}
