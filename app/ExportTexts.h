// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of File > Export Mail... and its dialog.

inline constexpr const char* EXPORT_MAIL_ITEM = "&Export Mail...";
inline constexpr const char* EXPORT_MAIL_PROMPT =
    "Export the mail to an mbox file, Maildir folders, .eml files or a Thunderbird folder tree";
inline constexpr const char* EXPORT_CAPTION = "Export Mail";

inline constexpr const char* EXPORT_FORMAT_MBOX = "One mbox file";
inline constexpr const char* EXPORT_FORMAT_MAILDIR = "Maildir folders";
inline constexpr const char* EXPORT_FORMAT_EML = "One .eml file per message";
inline constexpr const char* EXPORT_FORMAT_THUNDERBIRD = "A Thunderbird folder tree";

inline constexpr const char* EXPORT_SCOPE_LISTED =
    "What the browser lists now (earliest date, search text, archive switch)";
inline constexpr const char* EXPORT_SCOPE_WHOLE = "The whole store, archive included";

inline constexpr const char* EXPORT_NO_TARGET = "Choose the file or folder to export to.";
inline constexpr const char* EXPORT_REPLACE_FILE = " exists already.\r\nDo you want to replace it?";
inline constexpr const char* EXPORT_REPLACE_DIRECTORY =
    " holds files already.\r\nDo you want to export into it, replacing files of the same "
    "names?";

// Open Folder, when nothing on this desktop opens folders: the folder's path
// on a line of its own, to be opened by hand.
inline constexpr const char* EXPORT_NO_FILE_MANAGER =
    "No file manager could be started to show the folder\r\n%1";

inline constexpr const char* EXPORT_CANCELLED = "The export was cancelled.";
inline constexpr const char* EXPORT_FAILED = "The export failed: ";
// Of a folder of the store the scan found and did not read: "PATH: a
// hidden folder; passed over", "2 folders passed over".
inline constexpr const char* EXPORT_PASSED_OVER = "passed over";
// After either: what the run left.
inline constexpr const char* EXPORT_TAKEN_BACK =
    " Nothing of it was kept, and the files it replaced were put back.";
inline constexpr const char* EXPORT_NOT_TAKEN_BACK =
    " Not all of it could be taken back: Details lists what is left.";
