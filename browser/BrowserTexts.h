#pragma once

// The browser window's own texts.
inline constexpr const char* BROWSER_TITLE = "EMail Browser";
inline constexpr const char* MARK_CLEAR_TEXT = "Mark/Clear";
inline constexpr const char* DELETE_TEXT = "Delete";
inline constexpr const char* ARCHIVE_TEXT = "Archive";
