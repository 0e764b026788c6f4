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

// What a look at an export's output found.
struct CTargetCheck {
    enum class EKind {
        Ready,   // m_target says where to write
        Exists,  // something is there, which only a replace writes over
        Refused, // never written: m_strReason says why
    } m_kind = EKind::Ready;
    // Exists: "OUT exists already; give --force to write over it", with
    // where a link points; Refused: what stands there, or what failed.
    std::string m_strReason;
    COutputTarget m_target;
};

// The mbox output: "-" for standard output, a new file, or (with replace) a
// regular file to write over; a link the user gives is followed to the
// regular file it points to. Anything else (a directory, a FIFO, a device,
// a socket, a link to one or to nothing) is refused with what it is,
// replace or not.
[[nodiscard]] CTargetCheck CheckFileOutput(const std::string& path, bool replace);

// The Maildir or .eml output: a directory that is missing or empty, or
// (with replace) one that holds something; a link the user gives is
// followed to the directory it points to. Anything else is refused with
// what it is.
[[nodiscard]] CTargetCheck CheckDirectoryOutput(const std::string& path, bool replace);
