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
inline constexpr const char* ARCHIVE_FAILED =
    "Archive operation failed!!\nMake sure archive directory exists\nand is entered correctly in "
    "configuration.";

// What Delete or Archive could not do, after the fixed texts: %1 the count
// (MARKED_COUNT, or ONE_MARKED when only one message was marked), %2 the
// reason, %3 the first file's name (after FIRST_FAILED when more failed),
// %4 its folder or the archive directory, %5 STILL_MARKED or its singular.
inline constexpr const char* DELETE_FAILED = "%1 could not be deleted: %2 (%3 in %4). %5";
inline constexpr const char* ARCHIVE_FAILED_DETAIL = "%1 could not be archived to %4: %2 (%3). %5";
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
inline constexpr const char* SCAN_STOPPED_KEPT_TEXT =
    "Reading mail was stopped before it was done: the list is as it was before.\n"
    "Choose View > Refresh (F5) to read the mail store again.";
