#include "StoredSettings.h"

#include "SettingsKeys.h"

CStoredSettings ReadStoredSettings(const CProfileFile& profile) {
    CStoredSettings settings;
    settings.compuserveDir =
        profile.GetString(SETTINGS_SECTION, KEY_COMPUSERVE_DIR, DEFAULT_COMPUSERVE_DIR);
    settings.fileCabinetDir =
        profile.GetString(SETTINGS_SECTION, KEY_FILE_CABINET_DIR, DEFAULT_FILE_CABINET_DIR);
    settings.archiveDir = profile.GetString(SETTINGS_SECTION, KEY_ARCHIVE_DIR, DEFAULT_ARCHIVE_DIR);
    settings.earliestDate =
        profile.GetString(SETTINGS_SECTION, KEY_EARLIEST_DATE, DEFAULT_EARLIEST_DATE);
    return settings;
}

std::string FormSettingsPath(const std::string& workingDir) {
    std::string path = workingDir;
    if (path.empty() || path.back() != DIRECTORY_SEPARATOR) {
        path += DIRECTORY_SEPARATOR;
    }
    return path + SETTINGS_FILE_NAME;
}

std::string NormaliseDirectory(std::string text) {
    if (text.empty() || text.back() != DIRECTORY_SEPARATOR) {
        text += DIRECTORY_SEPARATOR;
    }
    return text;
}

CWindowRect ReadMainFrameWindow(const CProfileFile& profile) {
    const auto text =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW, DEFAULT_MAIN_FRAME_WINDOW);
    return ParseWindowRect(text.substr(0, MAIN_FRAME_WINDOW_READ_WIDTH));
}

bool WriteMainFramePlacement(const CProfileFile& profile, bool maximised, const CWindowRect& rect) {
    if (maximised) {
        return profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "1");
    }
    const bool flagWritten = profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "0");
    const bool rectWritten =
        profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW, FormatWindowRect(rect));
    return flagWritten && rectWritten;
}
