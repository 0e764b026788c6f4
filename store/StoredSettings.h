// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileFile.h"
#include "WindowRect.h"

#include <string>

// The settings that outlive a run, as the main frame reads them at start.
struct CStoredSettings {
    std::string m_strCompuserveDir;
    std::string m_strFileCabinetDir;
    std::string m_strArchiveDir;
    std::string m_strEarliestDate;
    // 0, or why the settings file could not be read (CProfileFile::ReadError);
    // the values are then the defaults.
    int m_nReadError = 0;
};

// Reads the four values in the order of the settings file's keys, each
// unchanged (no separator added, no date examined), defaults for missing ones
// and for all when the file cannot be read.
[[nodiscard]] CStoredSettings ReadStoredSettings(const CProfileFile& profile);

// The settings file's path in a working directory, with or without its
// trailing separator.
[[nodiscard]] std::string FormSettingsPath(const std::string& workingDir);

// A directory as the configuration stores it: with a trailing separator
// appended when its last character is not one (an empty text becomes "/").
[[nodiscard]] std::string NormaliseDirectory(std::string text);

// Options > Configure Directories: the three directories (each as the
// configuration stores it, see NormaliseDirectory) written in the order
// "CompuserveDirectory", "FileCabinetDirectory", "ArchiveDirectory", all
// three every time, in one rewrite of the file: all three or, when it
// fails, none.
CProfileWrite WriteDirectories(const CProfileFile& profile, const std::string& compuserveDir,
                               const std::string& fileCabinetDir, const std::string& archiveDir);

// Options > Set Earliest Date: "EarliestMessageDate", the text unchanged.
CProfileWrite WriteEarliestDate(const CProfileFile& profile, const std::string& date);

// "MainFrameWindow" as the main window reads it at creation: at most 31
// characters, corners it does not supply keeping their defaults.
[[nodiscard]] CWindowRect ReadMainFrameWindow(const CProfileFile& profile);

// The close of the main window: "MainFrameWindowMax" always, and
// "MainFrameWindow" only when the window is not maximised, in one rewrite
// (one wait for the lock at most).
CProfileWrite WriteMainFramePlacement(const CProfileFile& profile, bool maximised,
                                      const CWindowRect& rect);
