#pragma once

#include "ProfileFile.h"
#include "WindowRect.h"

#include <string>

// The settings that outlive a run, as the main frame reads them at start.
struct CStoredSettings {
    std::string compuserveDir;
    std::string fileCabinetDir;
    std::string archiveDir;
    std::string earliestDate;
};

// Reads the four values in the order of the settings file's keys, each
// unchanged (no separator added, no date examined), defaults for missing ones.
[[nodiscard]] CStoredSettings ReadStoredSettings(const CProfileFile& profile);

// The settings file's path in a working directory, with or without its
// trailing separator.
[[nodiscard]] std::string FormSettingsPath(const std::string& workingDir);

// A directory as the configuration stores it: with a trailing separator
// appended when its last character is not one (an empty text becomes "/").
[[nodiscard]] std::string NormaliseDirectory(std::string text);

// "MainFrameWindow" as the main window reads it at creation: at most 31
// characters, corners it does not supply keeping their defaults.
[[nodiscard]] CWindowRect ReadMainFrameWindow(const CProfileFile& profile);

// The close of the main window: "MainFrameWindowMax" always, and
// "MainFrameWindow" only when the window is not maximised. False when a
// write failed; what was in memory stays in force all the same.
[[nodiscard]] bool WriteMainFramePlacement(const CProfileFile& profile, bool maximised,
                                           const CWindowRect& rect);
