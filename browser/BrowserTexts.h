#pragma once

// The browser window's own texts.
inline constexpr const char* BROWSER_TITLE = "EMail Browser";
inline constexpr const char* MARK_CLEAR_TEXT = "Mark/Clear";
inline constexpr const char* DELETE_TEXT = "Delete";
inline constexpr const char* ARCHIVE_TEXT = "Archive";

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
