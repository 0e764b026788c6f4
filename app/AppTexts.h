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
