// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit codes of quorvine-export.
enum EExportExit : int {
    EXPORT_OK = 0,            // every message file and directory was read
    EXPORT_FILES_SKIPPED = 1, // some could not be read: named on standard error
    EXPORT_USAGE = 2,         // the command line was not understood
    EXPORT_FAILED = 3,        // the store cannot be listed, or the output not written
    EXPORT_NOT_CONNECTED = 4, // imap: no safe connection or login; nothing uploaded
    EXPORT_STOPPED = 5,       // imap: stopped part way; the same command finishes it
};

// Runs quorvine-export with the arguments after the program's name. The
// settings file is QUORVINE.INI in m_strWorkingDir. What a command prints goes
// to out; complaints, reports and summaries to err, and with progress (err is a
// terminal) a line that tells how far an export has come.
[[nodiscard]] int RunExportCommand(const std::vector<std::string>& arguments,
                                   const std::string& workingDir, std::ostream& out,
                                   std::ostream& err, bool progress = false);
