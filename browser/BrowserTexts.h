// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser window's own texts.
inline constexpr const char* BROWSER_TITLE = "EMail Browser";
// What assistive technology calls the list.
inline constexpr const char* LIST_ACCESSIBLE_NAME = "Correspondents and messages";
// The buttons, each with its mnemonic (Alt+M, Alt+D, Alt+A).
inline constexpr const char* MARK_CLEAR_TEXT = "&Mark/Clear";
inline constexpr const char* DELETE_TEXT = "&Delete";
inline constexpr const char* ARCHIVE_TEXT = "&Archive";

inline constexpr const char* DELETE_QUESTION =
    "Are you SURE you want to delete\nthe selected messages?";
inline constexpr const char* ARCHIVE_QUESTION =
    "Are you SURE you want to archive\nthe selected messages?";
inline constexpr const char* ARCHIVE_FAILED_FIRST_LINE = "Archive operation failed!!";
inline constexpr const char* ARCHIVE_FAILED_CHECK =
    "Make sure archive directory exists\nand is entered correctly in configuration.";

// What Delete or Archive could not do, after the fixed texts: %1 the count
// (MARKED_COUNT, or ONE_MARKED when only one message was marked), %2 the
// reason, %3 the first file's name (after FIRST_FAILED when more failed),
// %4 its folder or the archive directory, %5 STILL_MARKED or its singular.
inline constexpr const char* DELETE_FAILED = "%1 could not be deleted: %2 (%3 in %4). %5";
inline constexpr const char* ARCHIVE_FAILED_DETAIL = "%1 could not be archived to %4: %2 (%3). %5";
// When the first failed because the archive holds another file of its name,
// that comes first, instead of the check of the directory: %3 the name.
inline constexpr const char* ARCHIVE_NAME_TAKEN =
    "The archive already holds another file named %3.";
inline constexpr const char* ARCHIVE_NAME_TAKEN_DETAIL = "%1 could not be archived to %4%3. %5";
inline constexpr const char* ARCHIVE_NAME_TAKEN_FIRST = " (first: %3)";
inline constexpr const char* MARKED_COUNT = "%1 of %2 marked messages";
inline constexpr const char* ONE_MARKED = "The marked message";
inline constexpr const char* FIRST_FAILED = "first: ";
inline constexpr const char* STILL_MARKED = "They are still listed and marked.";
inline constexpr const char* STILL_MARKED_ONE = "It is still listed and marked.";

// What assistive technology hears of a line (LineSpeech.h): a message
// without a subject, and the line's level and place in its set in the
// description ("Level 3, 4 of 12").
inline constexpr const char* NO_SUBJECT_SPOKEN = "no subject";
inline constexpr const char* LINE_LEVEL_SPOKEN = "Level";
inline constexpr const char* LINE_PLACE_SPOKEN = "of";

// After the list pane's earliest date when it lies after today: %1 its
// full year, as two-digit years are read.
inline constexpr const char* FUTURE_EARLIEST_DATE =
    " (in %1, after today: two-digit years 0 to 69 are 2000 to 2069)";

// What the list area says instead of a list (StoreNotice.h), and the
// status bar's short word for it.
inline constexpr const char* STORE_UNREADABLE_STATUS = "The mail store cannot be read";
inline constexpr const char* STORE_UNREADABLE_TEXT = "The mail store cannot be read:";
inline constexpr const char* STORE_EMPTY_STATUS = "No message files found";
inline constexpr const char* STORE_EMPTY_TEXT =
    "holds no message files (*.plx) in its basket.in, basket.out or cabinet folders.";
inline constexpr const char* CHECK_DIRECTORIES_TEXT =
    "Check the directories under Options > Configure Directories.";
inline constexpr const char* SCAN_STOPPED_STATUS = "Reading mail stopped";
inline constexpr const char* SCAN_STOPPED_EMPTY_TEXT =
    "Reading mail was stopped before it was done: nothing is listed.\n"
    "Choose View > Refresh (F5) to read the mail store again.";
// The status bar's message pane after a refresh that was stopped: the list
// stays as it was, and its lines keep working.
inline constexpr const char* SCAN_STOPPED_KEPT_STATUS =
    "Reading mail stopped: the list is as it was before. View > Refresh (F5) reads it again.";

// What a directory the scan could not list is to the store.
inline constexpr const char* ROLE_FILE_CABINET = "the File Cabinet directory";
inline constexpr const char* ROLE_ARCHIVE = "the archive directory";
inline constexpr const char* ROLE_FOLDER = "the folder";

// The status bar's skipped-files pane (SkippedPane.h): its counts, and its
// details' lines around the directories and files it names.
inline constexpr const char* PANE_DIRECTORY_NOT_READ = "directory not read";
inline constexpr const char* PANE_DIRECTORIES_NOT_READ = "directories not read";
inline constexpr const char* PANE_FILE_SKIPPED = "file skipped";
inline constexpr const char* PANE_FILES_SKIPPED = "files skipped";
inline constexpr const char* PANE_DIRECTORIES_INTRO =
    "These directories cannot be read, so the browser does not list the mail in them:";
inline constexpr const char* PANE_FILES_INTRO =
    "These message files are damaged or cannot be read, so the browser does not list them:";
inline constexpr const char* PANE_MORE = "and %1 more.";
inline constexpr const char* PANE_HINT =
    "\"quorvine-export scan\", run in the same working directory, lists every one of them with "
    "its reason.";
