// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StatusTexts.h"

// The program's fixed texts: its name and title, and the messages of the
// application's own commands.

// The application's name (string 57344): the caption of every message box.
inline constexpr const char* APP_NAME = "Quorvine";
// The main window's title (string 2).
inline constexpr const char* MAIN_WINDOW_TITLE = "Quorvine";

inline constexpr const char* FAILED_TO_CREATE_DOCUMENT = "Failed to create empty document.";
inline constexpr const char* FAILED_TO_LAUNCH_HELP = "Failed to launch help.";

inline constexpr const char* FILE_OPEN_TITLE = "File Open";
// The File Open dialog's one filter, as the user sees it.
inline constexpr const char* ALL_FILES_FILTER = "All Files (*.*)";

// The status bar's panes while mail is read, and the list pane's tooltip.
inline constexpr const char* READING_MAIL_START = "Reading mail...";
inline constexpr const char* READING_MAIL_TEXT = "Reading mail: %1 of %2 files";
inline constexpr const char* STOP_TEXT = "Stop";
inline constexpr const char* STOP_TIP = "Stop reading mail (Esc)";
inline constexpr const char* LIST_PANE_TIP =
    "Messages and correspondents listed, and the filters in force: change them with "
    "Options > Set Earliest Date, Options > Search for String and Options > Include Archives.";
