// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsFlow.h"

#include "AppSettings.h"
#include "FrameFlags.h"
#include "OptionsHost.h"
#include "StoredSettings.h"
#include "WorkGuard.h"

// Takes values the user has confirmed, puts them in the settings and then has the host rebuild the
// browser if one is open. Directories and the earliest date go through a save whose result Report
// may turn into a message; the search text and the archive switch are only set in memory.
COptionsFlow::COptionsFlow(CAppSettings& settings, const CFrameFlags& flags, const CWorkGuard& work,
                           IOptionsHost& host)
    : m_settings(settings), m_flags(flags), m_work(work), m_host(host) {}

void COptionsFlow::ReportSettingsRead() {
    if (const auto text = m_writeReport.AfterRead(m_settings.ReadError(), m_settings.IniPath()))
        m_host.TellUser(*text);
}

bool COptionsFlow::MayRun() const {
    return !m_work.IsRunning();
}

void COptionsFlow::ApplyDirectories(const CDirectorySettings& typed) {
    Report(m_settings.SaveDirectories({NormaliseDirectory(typed.m_strCompuserveDir),
                                       NormaliseDirectory(typed.m_strFileCabinetDir),
                                       NormaliseDirectory(typed.m_strArchiveDir)}));
    // Comes after the save, because the host rescans with the settings as they then stand.
    RefreshOpenBrowser();
}

void COptionsFlow::ApplyEarliestDate(const std::string& date) {
    Report(m_settings.SaveEarliestDate(date));
    RefreshOpenBrowser();
}

void COptionsFlow::ApplySearch(const std::string& text) {
    m_settings.SetSearch(text);
    RefreshOpenBrowser();
}

void COptionsFlow::ToggleIncludeArchives() {
    // This command has no dialog before it, so it checks for running work itself; the Apply
    // methods leave that check to their caller.
    if (!MayRun())
        return;
    m_settings.ToggleIncludeArchives();
    m_host.SettingsChanged();
    RefreshOpenBrowser();
}

void COptionsFlow::Report(const CProfileWrite& write) {
    // The same report object also took the start-up read error, so what it returns here can depend
    // on earlier calls; no text means no message.
    if (const auto text = m_writeReport.After(write, m_settings.IniPath()))
        m_host.TellUser(*text);
}

void COptionsFlow::RefreshOpenBrowser() {
    if (m_flags.BrowserOpen() != 0)
        m_host.RefreshBrowser();
}
