// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StatusTexts.h"

// The program's fixed texts: its name and title, and the messages of the
// application's own commands.

// The application's name: the caption of every message box.
inline constexpr const char* APP_NAME = "Quorvine";
// The main window's title.
inline constexpr const char* MAIN_WINDOW_TITLE = "Quorvine";

inline constexpr const char* FAILED_TO_CREATE_DOCUMENT = "Failed to create empty document.";
inline constexpr const char* FAILED_TO_LAUNCH_HELP = "Failed to launch help.";

inline constexpr const char* FILE_OPEN_TITLE = "File Open";
// The File Open dialog's one filter, as the user sees it.
inline constexpr const char* ALL_FILES_FILTER = "All Files (*.*)";

// The status bar's panes while mail is read, and the list pane's tooltip.
inline constexpr const char* READING_MAIL_START = "Reading mail...";
// "Reading mail: 2,030 files" while the store is still being listed, then
// "Reading mail: 2,030 of 2,048 files" (ReadingMailText).
inline constexpr const char* READING_MAIL_TEXT = "Reading mail: ";
inline constexpr const char* STOP_TEXT = "Stop";
inline constexpr const char* STOP_TIP = "Stop reading mail (Esc)";
inline constexpr const char* LIST_PANE_TIP =
    "Messages and correspondents listed, and the filters in force: change them with "
    "Options > Set Earliest Date, Options > Search for String and Options > Include Archives.";

// The menu bar's popups.
inline constexpr const char* FILE_MENU = "&File";
inline constexpr const char* EDIT_MENU = "&Edit";
inline constexpr const char* VIEW_MENU = "&View";
inline constexpr const char* OPTIONS_MENU = "&Options";
inline constexpr const char* WINDOW_MENU = "&Window";
inline constexpr const char* HELP_MENU = "&Help";
inline constexpr const char* TOOLBAR_TITLE = "Toolbar";
// What assistive technology calls the Set Earliest Date dialog's one field.
inline constexpr const char* EARLIEST_DATE_FIELD_NAME = "Earliest message date";

// The menu items, each with the prompt the status bar shows while it is
// highlighted.
inline constexpr const char* EXIT_ITEM = "E&xit";
inline constexpr const char* EXIT_PROMPT = "Quit the application";
inline constexpr const char* COPY_ITEM = "&Copy";
inline constexpr const char* COPY_PROMPT = "Copy the selection and put it on the Clipboard";
inline constexpr const char* TOOLBAR_ITEM = "&Toolbar";
inline constexpr const char* TOOLBAR_PROMPT = "Show or hide the toolbar";
inline constexpr const char* STATUS_BAR_ITEM = "&Status Bar";
inline constexpr const char* STATUS_BAR_PROMPT = "Show or hide the status bar";
inline constexpr const char* BROWSER_ITEM = "&EMail Browser";
inline constexpr const char* BROWSER_PROMPT = "Search mail and display EMail browser";
inline constexpr const char* REFRESH_ITEM = "&Refresh";
inline constexpr const char* REFRESH_PROMPT =
    "Read the mail store again, keeping what the browser shows";
inline constexpr const char* CONFIGURE_ITEM = "&Configure Directories...";
inline constexpr const char* CONFIGURE_PROMPT = "Set configuration parameters";
inline constexpr const char* EARLIEST_DATE_ITEM = "Set Earliest &Date...";
inline constexpr const char* EARLIEST_DATE_PROMPT = "Set earliest message date to be displayed";
inline constexpr const char* SEARCH_ITEM = "&Search for String...";
inline constexpr const char* SEARCH_PROMPT = "Search message bodies for string";
inline constexpr const char* INCLUDE_ARCHIVES_ITEM = "Include &Archives";
inline constexpr const char* INCLUDE_ARCHIVES_PROMPT = "Include archived messages in browser";
inline constexpr const char* CASCADE_ITEM = "&Cascade";
inline constexpr const char* CASCADE_PROMPT = "Arrange windows so they overlap";
inline constexpr const char* TILE_HORZ_ITEM = "&Tile Horizontal";
inline constexpr const char* TILE_HORZ_PROMPT = "Arrange windows one above the other";
inline constexpr const char* TILE_VERT_ITEM = "Tile &Vertical";
inline constexpr const char* TILE_VERT_PROMPT = "Arrange windows side by side";
inline constexpr const char* HELP_INDEX_ITEM = "&Contents...";
inline constexpr const char* HELP_INDEX_PROMPT = "List Help topics";
inline constexpr const char* ABOUT_ITEM = "&About Quorvine...";
inline constexpr const char* ABOUT_PROMPT = "Display program information and version number";
// The prompt of each child window's item in the Window menu.
inline constexpr const char* ACTIVATE_WINDOW_PROMPT = "Activate this window";

// When the mail store's entries do not fit in memory.
inline constexpr const char* OUT_OF_MEMORY =
    "There is not enough memory to list the whole mail store.";
