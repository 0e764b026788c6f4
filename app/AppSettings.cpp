#include "AppSettings.h"

#include "SettingsKeys.h"
#include "StoredSettings.h"

CAppSettings::CAppSettings(const std::string& workingDir)
    : m_strWorkingDir(workingDir), m_strIniPath(FormSettingsPath(workingDir)) {
    const CProfileFile profile = Profile();
    const CStoredSettings stored = ReadStoredSettings(profile);
    m_directories = {stored.compuserveDir, stored.fileCabinetDir, stored.archiveDir};
    m_strEarliestDate = stored.earliestDate;
    m_nReadError = stored.readError;
    m_placement.rect = ReadMainFrameWindow(profile);
    m_placement.maximised =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "0") == "1";
}

CScanSettings CAppSettings::ScanSettings() const {
    CScanSettings settings;
    settings.fileCabinetDir = m_directories.fileCabinetDir;
    settings.archiveDir = m_directories.archiveDir;
    settings.includeArchives = m_bIncludeArchives != 0;
    settings.earliestDate = m_strEarliestDate;
    settings.search = m_strSearch;
    return settings;
}

CProfileWrite CAppSettings::SaveDirectories(const CDirectorySettings& directories) {
    m_directories = directories;
    return WriteDirectories(Profile(), m_directories.compuserveDir, m_directories.fileCabinetDir,
                            m_directories.archiveDir);
}

CProfileWrite CAppSettings::SaveEarliestDate(const std::string& date) {
    m_strEarliestDate = date;
    return WriteEarliestDate(Profile(), m_strEarliestDate);
}

CProfileWrite CAppSettings::SavePlacement(const CWindowPlacement& placement) {
    m_placement.maximised = placement.maximised;
    if (!placement.maximised)
        m_placement.rect = placement.rect;
    return WriteMainFramePlacement(Profile(), m_placement.maximised, m_placement.rect);
}

void CAppSettings::ToggleIncludeArchives() {
    m_bIncludeArchives = m_bIncludeArchives == 0 ? 1 : 0;
}

void CAppSettings::FitWindowOnScreen(const std::vector<CWindowRect>& screens, std::size_t primary) {
    m_placement.rect = FitOnScreen(m_placement.rect, screens, primary);
}
