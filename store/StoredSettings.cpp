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

namespace {

// The first of two results that failed, or the second.
CProfileWrite FirstFailure(const CProfileWrite& first, const CProfileWrite& second) {
    return first ? second : first;
}

} // namespace

CProfileWrite WriteDirectories(const CProfileFile& profile, const std::string& compuserveDir,
                               const std::string& fileCabinetDir, const std::string& archiveDir) {
    const CProfileWrite compuserve =
        profile.WriteString(SETTINGS_SECTION, KEY_COMPUSERVE_DIR, compuserveDir);
    const CProfileWrite fileCabinet =
        profile.WriteString(SETTINGS_SECTION, KEY_FILE_CABINET_DIR, fileCabinetDir);
    const CProfileWrite archive =
        profile.WriteString(SETTINGS_SECTION, KEY_ARCHIVE_DIR, archiveDir);
    return FirstFailure(compuserve, FirstFailure(fileCabinet, archive));
}

CProfileWrite WriteEarliestDate(const CProfileFile& profile, const std::string& date) {
    return profile.WriteString(SETTINGS_SECTION, KEY_EARLIEST_DATE, date);
}

CWindowRect ReadMainFrameWindow(const CProfileFile& profile) {
    const auto text =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW, DEFAULT_MAIN_FRAME_WINDOW);
    return ParseWindowRect(text.substr(0, MAIN_FRAME_WINDOW_READ_WIDTH));
}

CProfileWrite WriteMainFramePlacement(const CProfileFile& profile, bool maximised,
                                      const CWindowRect& rect) {
    if (maximised) {
        return profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "1");
    }
    const CProfileWrite flag =
        profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "0");
    const CProfileWrite placement =
        profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW, FormatWindowRect(rect));
    return FirstFailure(flag, placement);
}
