#pragma once

// The browser window's own texts.
inline constexpr const char* BROWSER_TITLE = "EMail Browser";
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
// How many files Delete could not remove, and the first of them.
inline constexpr const char* DELETE_FAILED =
    "%1 of the marked message files could not be deleted; they are still listed and marked.\n"
    "The first of them:\n%2";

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
