// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"

#include <string>

// Why a marked message file is not acted on.
enum class EMarkedFault {
    None,
    // It could not be opened or looked at (errno tells why).
    Unreadable,
    // Its name leads to something else than a plain file: a FIFO, a device,
    // a directory.
    NotAFile,
    // It is not the file the scan saw, or it was written to since.
    Changed,
};

// A marked message file, open for reading while m_fault is None.
struct CMarkedFile {
    int m_fd = -1;
    CFileStatus m_opened; // the file opened
    EMarkedFault m_fault = EMarkedFault::None;
    int m_nError = 0; // the errno when Unreadable, else 0
};

// Opens the message file at path (a symbolic link is followed) without
// waiting, so that a FIFO or a device put in its place never blocks, and
// checks that it is a plain file and still the file the scan saw, unchanged.
// A file that fails the check is closed at once and only its fault told.
[[nodiscard]] CMarkedFile OpenMarkedFile(IFileSystem& fs, const std::string& path,
                                         const CSeenFile& seen);

// What Delete and Archive compare a marked message file with, taken as it
// is marked: the file at path (a symbolic link followed) as it is now, its
// size and time included, while it is still the file read, which the scan
// tells; else none, which no file matches. The scan itself looks at no
// file's status: a file changed between the scan and the mark is taken as
// it is at the mark, a file replaced by another is refused all the same.
[[nodiscard]] CSeenFile SeenAsMarked(const std::string& path, const CFileId& read);

// The reason of NotAFile and Changed, in words.
[[nodiscard]] const char* MarkedFaultReason(EMarkedFault fault);
