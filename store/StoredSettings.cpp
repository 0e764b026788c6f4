// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredSettings.h"

#include "SettingsKeys.h"

// Carries the program's settings between the profile file and plain values. The readers give a
// default for each key and pass the text on as it is, except for the window placement, which is
// cut to a length and parsed. The writers return the profile's CProfileWrite, from which
// CSettingsWriteReport::After can form a message, and keys that belong together go into one
// WriteStrings call. No state is kept here between calls.
CStoredSettings ReadStoredSettings(const CProfileFile& profile) {
    CStoredSettings settings;
    settings.m_strCompuserveDir =
        profile.GetString(SETTINGS_SECTION, KEY_COMPUSERVE_DIR, DEFAULT_COMPUSERVE_DIR);
    settings.m_strFileCabinetDir =
        profile.GetString(SETTINGS_SECTION, KEY_FILE_CABINET_DIR, DEFAULT_FILE_CABINET_DIR);
    settings.m_strArchiveDir =
        profile.GetString(SETTINGS_SECTION, KEY_ARCHIVE_DIR, DEFAULT_ARCHIVE_DIR);
    settings.m_strEarliestDate =
        profile.GetString(SETTINGS_SECTION, KEY_EARLIEST_DATE, DEFAULT_EARLIEST_DATE);
    settings.m_nReadError = profile.ReadError();
    return settings;
}

std::string FormSettingsPath(const std::string& workingDir) {
    std::string path = workingDir;
    // "/home/mail" gives "/home/mail/QUORVINE.INI"; an empty working directory also gets the
    // separator and gives "/QUORVINE.INI".
    if (path.empty() || path.back() != DIRECTORY_SEPARATOR) {
        path += DIRECTORY_SEPARATOR;
    }
    return path + SETTINGS_FILE_NAME;
}

std::string NormaliseDirectory(std::string text) {
    // The test for empty comes first because back() is undefined on an empty string. "CSERVE"
    // becomes "CSERVE/", and "CSERVE/" stays as it is.
    if (text.empty() || text.back() != DIRECTORY_SEPARATOR) {
        text += DIRECTORY_SEPARATOR;
    }
    return text;
}

CProfileWrite WriteDirectories(const CProfileFile& profile, const std::string& compuserveDir,
                               const std::string& fileCabinetDir, const std::string& archiveDir) {
    const CProfileKey keys[] = {{KEY_COMPUSERVE_DIR, compuserveDir},
                                {KEY_FILE_CABINET_DIR, fileCabinetDir},
                                {KEY_ARCHIVE_DIR, archiveDir}};
    return profile.WriteStrings(SETTINGS_SECTION, keys);
}

CProfileWrite WriteEarliestDate(const CProfileFile& profile, const std::string& date) {
    return profile.WriteString(SETTINGS_SECTION, KEY_EARLIEST_DATE, date);
}

CWindowRect ReadMainFrameWindow(const CProfileFile& profile) {
    const auto text =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW, DEFAULT_MAIN_FRAME_WINDOW);
    // The cut comes before the parsing, so the parser never sees what lies past the limit. A
    // shorter text, such as the 11 characters of the default, passes whole.
    return ParseWindowRect(text.substr(0, MAIN_FRAME_WINDOW_READ_WIDTH));
}

CProfileWrite WriteMainFramePlacement(const CProfileFile& profile, bool maximised,
                                      const CWindowRect& rect) {
    if (maximised) {
        // The stored rectangle is left alone here, so the file keeps the last placement that was
        // written for a window not maximised.
        return profile.WriteString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "1");
    }
    const std::string placement = FormatWindowRect(rect);
    const CProfileKey keys[] = {{KEY_MAIN_FRAME_WINDOW_MAX, "0"},
                                {KEY_MAIN_FRAME_WINDOW, placement}};
    return profile.WriteStrings(SETTINGS_SECTION, keys);
}
