// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The output the user gave an export, looked at before anything is written.
struct COutputTarget {
    std::string m_strShown;         // the output as the user gave it, for messages
    std::string m_strDirectory;     // the directory to write in (made when missing)
    std::string m_strName;          // mbox: the file's name in it
    std::string m_strNote;          // the output is a link that is followed: where to
    bool m_bStandardOutput = false; // mbox "-"
};

// The mbox output: "-" for standard output, a new file, or (with force) a
// regular file to write over; a link the user gives is followed to the
// regular file it points to. Anything else (a directory, a FIFO, a device,
// a socket, a link to one or to nothing) is refused with what it is, force
// or not. Throws CExportError.
[[nodiscard]] COutputTarget CheckFileOutput(const std::string& path, bool force);

// The Maildir or .eml output: a directory that is missing or empty, or
// (with force) one that holds something; a link the user gives is followed
// to the directory it points to. Anything else is refused with what it is.
// Throws CExportError.
[[nodiscard]] COutputTarget CheckDirectoryOutput(const std::string& path, bool force);
