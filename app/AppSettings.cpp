// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSettings.h"

#include "SettingsKeys.h"
#include "StoredSettings.h"

// Loads the settings once, at construction, and afterwards answers from memory. Each save stores
// the new value in its member and then writes from that member through a profile object made from
// the stored path. Toggling the archives or fitting the window changes memory only.
CAppSettings::CAppSettings(const std::string& workingDir)
    : m_strWorkingDir(workingDir), m_strIniPath(FormSettingsPath(workingDir)) {
    const CProfileFile profile = Profile();
    const CStoredSettings stored = ReadStoredSettings(profile);
    // Filled by position: the order must follow the fields of CDirectorySettings. All three are
    // strings, so a swap would still compile.
    m_directories = {stored.m_strCompuserveDir, stored.m_strFileCabinetDir, stored.m_strArchiveDir};
    m_strEarliestDate = stored.m_strEarliestDate;
    m_nReadError = stored.m_nReadError;
    m_placement.m_rect = ReadMainFrameWindow(profile);
    // Only the exact text "1" means maximised; a missing key reads as "0".
    m_placement.m_bMaximised =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "0") == "1";
}

CScanSettings CAppSettings::ScanSettings() const {
    // The caller gets an object of its own and may widen it for one run, as ExportScanSettings
    // does, without touching the settings held here.
    CScanSettings settings;
    settings.m_strFileCabinetDir = m_directories.m_strFileCabinetDir;
    settings.m_strArchiveDir = m_directories.m_strArchiveDir;
    settings.m_bIncludeArchives = m_bIncludeArchives != 0;
    settings.m_strEarliestDate = m_strEarliestDate;
    settings.m_strSearch = m_strSearch;
    return settings;
}

CProfileWrite CAppSettings::SaveDirectories(const CDirectorySettings& directories) {
    m_directories = directories;
    return WriteDirectories(Profile(), m_directories.m_strCompuserveDir,
                            m_directories.m_strFileCabinetDir, m_directories.m_strArchiveDir);
}

CProfileWrite CAppSettings::SaveEarliestDate(const std::string& date) {
    m_strEarliestDate = date;
    return WriteEarliestDate(Profile(), m_strEarliestDate);
}

CProfileWrite CAppSettings::SavePlacement(const CWindowPlacement& placement) {
    m_placement.m_bMaximised = placement.m_bMaximised;
    if (!placement.m_bMaximised)
        m_placement.m_rect = placement.m_rect;
    // Passes the members, not the argument, so that a maximised close hands on the normal
    // rectangle kept from before.
    return WriteMainFramePlacement(Profile(), m_placement.m_bMaximised, m_placement.m_rect);
}

void CAppSettings::ToggleIncludeArchives() {
    m_bIncludeArchives = m_bIncludeArchives == 0 ? 1 : 0;
}

void CAppSettings::FitWindowOnScreen(const std::vector<CWindowRect>& screens, std::size_t primary) {
    m_placement.m_rect = FitOnScreen(m_placement.m_rect, screens, primary);
}
