#pragma once

// The program's fixed texts: its name and title, the status texts and the
// messages of the application's own commands.

// The application's name (string 57344): the caption of every message box.
inline constexpr const char* APP_NAME = "Quorvine";
// The main window's title (string 2).
inline constexpr const char* MAIN_WINDOW_TITLE = "Quorvine";

// The status bar's idle text (string 57345), shown whenever no work runs.
inline constexpr const char* IDLE_MESSAGE = "Ready";
// The busy text that blinks while mail is scanned and sorted.
inline constexpr const char* BUSY_MESSAGE = "Sorting mail -- please wait.";

inline constexpr const char* FAILED_TO_CREATE_DOCUMENT = "Failed to create empty document.";
inline constexpr const char* FAILED_TO_LAUNCH_HELP = "Failed to launch help.";

inline constexpr const char* FILE_OPEN_TITLE = "File Open";
// The File Open dialog's one filter, as the user sees it.
inline constexpr const char* ALL_FILES_FILTER = "All Files (*.*)";
