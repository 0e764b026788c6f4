// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectorySettings.h"
#include "ImapAccountFields.h"
#include "ProfileFile.h"
#include "Scan.h"
#include "WindowPlacement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The program's settings in memory, read from and saved to QUORVINE.INI in
// the working directory the program started in; later changes of the
// working directory do not move the file. The directories, the earliest
// date and the main window's placement outlive the run; the search text and
// the archive switch start afresh at every run and are never written.
//
// A save changes the value in memory first and then writes its keys at once:
// a failed write leaves the new value in force for the rest of the run and
// hands the failure back for the caller to report.
class CAppSettings {
public:
    // Reads every key of the settings file in `m_strWorkingDir`: the directories
    // and the earliest date unchanged (no separator added, no date examined),
    // then the window's placement; a missing key gives its default.
    explicit CAppSettings(const std::string& workingDir);

    [[nodiscard]] const std::string& WorkingDir() const { return m_strWorkingDir; }
    [[nodiscard]] const std::string& IniPath() const { return m_strIniPath; }
    // 0, or why the settings file could not be read at start (the values
    // are then the defaults; see CProfileFile::ReadError).
    [[nodiscard]] int ReadError() const { return m_nReadError; }

    [[nodiscard]] const CDirectorySettings& Directories() const { return m_directories; }
    [[nodiscard]] const std::string& CompuserveDir() const {
        return m_directories.m_strCompuserveDir;
    }
    [[nodiscard]] const std::string& FileCabinetDir() const {
        return m_directories.m_strFileCabinetDir;
    }
    [[nodiscard]] const std::string& ArchiveDir() const { return m_directories.m_strArchiveDir; }
    [[nodiscard]] const std::string& EarliestDate() const { return m_strEarliestDate; }
    // Windows-1252, as the scan compares it; empty: no search.
    [[nodiscard]] const std::string& Search() const { return m_strSearch; }
    // Options > Include Archives, a 16-bit flag: anything but 0 is on.
    [[nodiscard]] std::int16_t IncludeArchives() const { return m_bIncludeArchives; }
    // The main window's normal outer rectangle and whether it was closed
    // maximised ("MainFrameWindowMax" was "1").
    [[nodiscard]] const CWindowPlacement& Placement() const { return m_placement; }
    // The account the export dialog last uploaded to, as its fields were
    // typed; the defaults when none was.
    [[nodiscard]] const CImapAccountFields& ImapAccount() const { return m_imapAccount; }

    // What the mail store scan reads of the settings.
    [[nodiscard]] CScanSettings ScanSettings() const;

    // The three directories as given, written in the order
    // "CompuserveDirectory", "FileCabinetDirectory", "ArchiveDirectory", all
    // three every time. The first failure, when one failed.
    CProfileWrite SaveDirectories(const CDirectorySettings& directories);
    // "EarliestMessageDate", the text unchanged.
    CProfileWrite SaveEarliestDate(const std::string& date);
    // The close of the main window: "MainFrameWindowMax" always, and
    // "MainFrameWindow" only when the window is not maximised; a maximised
    // close keeps the normal rectangle held before.
    CProfileWrite SavePlacement(const CWindowPlacement& placement);
    // An upload's start: "ImapServer", "ImapPort", "ImapSecurity" ("TLS" or
    // "STARTTLS"), "ImapUserName", "ImapRootFolder" and "ImapCaFile" in one
    // rewrite. The fields hold no password, so none is ever written.
    CProfileWrite SaveImapAccount(const CImapAccountFields& account);

    void SetSearch(const std::string& text) { m_strSearch = text; }
    void SetIncludeArchives(std::int16_t flag) { m_bIncludeArchives = flag; }
    // 0 becomes 1, anything else 0.
    void ToggleIncludeArchives();

    // Fits the window's rectangle onto the screens at start-up, as
    // FitOnScreen does; nothing is written.
    void FitWindowOnScreen(const std::vector<CWindowRect>& screens, std::size_t primary);

private:
    // Every read and write of the settings goes through here.
    [[nodiscard]] CProfileFile Profile() const { return CProfileFile(m_strIniPath); }

    std::string m_strWorkingDir;
    std::string m_strIniPath;
    int m_nReadError = 0;
    CDirectorySettings m_directories;
    std::string m_strEarliestDate;
    std::string m_strSearch;
    std::int16_t m_bIncludeArchives = 0;
    CWindowPlacement m_placement;
    CImapAccountFields m_imapAccount;
};
