// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of File > Export Mail... and its dialog.

inline constexpr const char* EXPORT_MAIL_ITEM = "&Export Mail...";
// The button that starts the run: into files, or into a mail account.
inline constexpr const char* EXPORT_START = "&Export";
inline constexpr const char* UPLOAD_START = "U&pload";
inline constexpr const char* EXPORT_MAIL_PROMPT =
    "Export the mail to an mbox file, Maildir folders, .eml files, a Thunderbird folder tree "
    "or an IMAP account";
inline constexpr const char* EXPORT_CAPTION = "Export Mail";
// What assistive technology calls the progress bar and the details' list.
inline constexpr const char* EXPORT_PROGRESS_SPOKEN = "Export progress";
inline constexpr const char* EXPORT_DETAILS_SPOKEN = "Details";

inline constexpr const char* EXPORT_FORMAT_MBOX = "One mbox file";
inline constexpr const char* EXPORT_FORMAT_MAILDIR = "Maildir folders";
inline constexpr const char* EXPORT_FORMAT_EML = "One .eml file per message";
inline constexpr const char* EXPORT_FORMAT_THUNDERBIRD = "A Thunderbird folder tree";
inline constexpr const char* EXPORT_FORMAT_IMAP = "An IMAP account";

// Each choice with how many messages it covers: "What the browser lists
// now: 2,577 messages", "The whole store: counting..." until it is known.
inline constexpr const char* EXPORT_SCOPE_LISTED = "What the browser lists now: ";
inline constexpr const char* EXPORT_SCOPE_WHOLE = "The whole store: ";
inline constexpr const char* EXPORT_SCOPE_COUNTING = "counting...";
inline constexpr const char* EXPORT_SCOPE_UNREADABLE = "the mail store cannot be read";
inline constexpr const char* EXPORT_SCOPE_TIP_LISTED =
    "The messages the browser lists with its earliest date, search text and archive switch";
inline constexpr const char* EXPORT_SCOPE_TIP_WHOLE =
    "Every message of the store, the archive included, with no earliest date and no search";

// The progress page: "Reading mail: 2,030 files, 1,024 messages exported"
// while the store is still being listed, "8,192 of 9,217 files, 8,000
// messages exported" once it is listed whole.
inline constexpr const char* EXPORT_READING = "Reading mail: ";
inline constexpr const char* EXPORT_EXPORTED = " exported";

// The summary's messages left out: "2,577 messages exported. Left out:
// 2,436 older than 1/1/99 (...), 2 in the archive (...); 4 files skipped."
inline constexpr const char* EXPORT_LEFT_OUT = ". Left out: ";
inline constexpr const char* EXPORT_LEFT_OUT_DATE = " older than ";
inline constexpr const char* EXPORT_LEFT_OUT_DATE_HINT = " (Options > Set Earliest Date)";
inline constexpr const char* EXPORT_LEFT_OUT_SEARCH = " without ";
inline constexpr const char* EXPORT_LEFT_OUT_SEARCH_HINT = " (Options > Search for String)";
inline constexpr const char* EXPORT_LEFT_OUT_ARCHIVE = " in the archive (Include Archives is off)";
inline constexpr const char* EXPORT_LEFT_OUT_WHOLE = " The whole store takes in every message.";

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
// The same after a folder the server would not make or read: running again
// alone does not help.
inline constexpr const char* UPLOAD_FOLDER_REFUSED =
    "Unlike a file export, an upload is not taken back when it stops: what reached the "
    "server stays there, and uploading again finishes the job once the server takes the "
    "folder named above, or into another folder.";
inline constexpr const char* UPLOAD_STOP_QUESTION = "Stop the upload at the next message?";
inline constexpr const char* UPLOAD_STOPPED = "The upload was stopped: ";
inline constexpr const char* UPLOAD_FAILED = "The upload failed: ";
inline constexpr const char* UPLOAD_NOTHING = " Nothing was uploaded.";
inline constexpr const char* UPLOAD_REFUSED = "refused by the server";
inline constexpr const char* UPLOAD_UPLOADED = " uploaded";
