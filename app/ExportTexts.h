// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of File > Export Mail... and its dialog.

inline constexpr const char* EXPORT_MAIL_ITEM = "&Export Mail...";
inline constexpr const char* EXPORT_MAIL_PROMPT =
    "Export the mail to an mbox file, Maildir folders, .eml files, a Thunderbird folder tree "
    "or an IMAP account";
inline constexpr const char* EXPORT_CAPTION = "Export Mail";

inline constexpr const char* EXPORT_FORMAT_MBOX = "One mbox file";
inline constexpr const char* EXPORT_FORMAT_MAILDIR = "Maildir folders";
inline constexpr const char* EXPORT_FORMAT_EML = "One .eml file per message";
inline constexpr const char* EXPORT_FORMAT_THUNDERBIRD = "A Thunderbird folder tree";
inline constexpr const char* EXPORT_FORMAT_IMAP = "An IMAP account";

inline constexpr const char* EXPORT_SCOPE_LISTED =
    "What the browser lists now (earliest date, search text, archive switch)";
inline constexpr const char* EXPORT_SCOPE_WHOLE = "The whole store, archive included";

inline constexpr const char* EXPORT_NO_TARGET = "Choose the file or folder to export to.";
inline constexpr const char* EXPORT_REPLACE_FILE = " exists already.\r\nDo you want to replace it?";
inline constexpr const char* EXPORT_REPLACE_DIRECTORY =
    " holds files already.\r\nDo you want to export into it, replacing files of the same "
    "names?";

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

// The account page and the upload.
inline constexpr const char* UPLOAD_ACCOUNT = "Account";
inline constexpr const char* UPLOAD_SECURITY_TLS = "TLS (imaps)";
inline constexpr const char* UPLOAD_SECURITY_STARTTLS = "STARTTLS";
inline constexpr const char* UPLOAD_PASSWORD_NOTE =
    "The password is used for this upload only and never stored. Help > Contents > "
    "Uploading into a mail account names the big providers' servers.";
inline constexpr const char* UPLOAD_NO_SERVER = "Type the name of the account's IMAP server.";
inline constexpr const char* UPLOAD_BAD_PORT = "Type the server's port, a number from 1 to 65535.";
inline constexpr const char* UPLOAD_NO_USER = "Type the account's user name.";
inline constexpr const char* UPLOAD_NO_PASSWORD = "Type the account's password.";
inline constexpr const char* UPLOAD_NO_ROOT =
    "Type the name of the folder that is to receive the store's folders.";
inline constexpr const char* UPLOAD_CA_FILES = "Certificates (*.pem *.crt);;All files (*)";
// What stands on the progress page and in the Cancel box of an upload,
// and ends the summary of one that stopped: unlike a file export's, its
// output is not taken back.
inline constexpr const char* UPLOAD_NOT_TAKEN_BACK =
    "Unlike a file export, an upload is not taken back when it stops: what reached the "
    "server stays there, and uploading again to the same account finishes the job.";
inline constexpr const char* UPLOAD_STOP_QUESTION = "Stop the upload at the next message?";
inline constexpr const char* UPLOAD_STOPPED = "The upload was stopped: ";
inline constexpr const char* UPLOAD_FAILED = "The upload failed: ";
inline constexpr const char* UPLOAD_NOTHING = " Nothing was uploaded.";
inline constexpr const char* UPLOAD_REFUSED = "refused by the server";
