// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The settings file QUORVINE.INI: its name, its section, its keys and the
// defaults a missing key gives. Directory defaults are relative to the
// working directory, where the settings file lives.
inline constexpr const char* SETTINGS_FILE_NAME = "QUORVINE.INI";
inline constexpr const char* SETTINGS_SECTION = "Settings";

inline constexpr const char* KEY_COMPUSERVE_DIR = "CompuserveDirectory";
inline constexpr const char* KEY_FILE_CABINET_DIR = "FileCabinetDirectory";
inline constexpr const char* KEY_ARCHIVE_DIR = "ArchiveDirectory";
inline constexpr const char* KEY_EARLIEST_DATE = "EarliestMessageDate";
inline constexpr const char* KEY_MAIN_FRAME_WINDOW = "MainFrameWindow";
inline constexpr const char* KEY_MAIN_FRAME_WINDOW_MAX = "MainFrameWindowMax";
// The account the export dialog last uploaded to; never its password.
inline constexpr const char* KEY_IMAP_SERVER = "ImapServer";
inline constexpr const char* KEY_IMAP_PORT = "ImapPort";
inline constexpr const char* KEY_IMAP_SECURITY = "ImapSecurity"; // "TLS" or "STARTTLS"
inline constexpr const char* KEY_IMAP_USER = "ImapUserName";
inline constexpr const char* KEY_IMAP_ROOT = "ImapRootFolder";
inline constexpr const char* KEY_IMAP_CA_FILE = "ImapCaFile";

inline constexpr const char* DEFAULT_COMPUSERVE_DIR = "CSERVE/";
inline constexpr const char* DEFAULT_FILE_CABINET_DIR = "CSERVE/FCABINET/";
inline constexpr const char* DEFAULT_ARCHIVE_DIR = "CSERVE/ARCHIVE/";
inline constexpr const char* DEFAULT_EARLIEST_DATE = "1/1/90";
inline constexpr const char* DEFAULT_MAIN_FRAME_WINDOW = "0,0,400,400";

// The directory separator that directory settings end with.
inline constexpr char DIRECTORY_SEPARATOR = '/';

// "MainFrameWindow" is read at most this many characters long.
inline constexpr std::size_t MAIN_FRAME_WINDOW_READ_WIDTH = 31;
