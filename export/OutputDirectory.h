// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputMode.h"

#include <memory>
#include <string>
#include <sys/types.h>

class CTemporaryFile;

// A directory of the output, held open. Whatever the export makes in it is
// made, opened and renamed relative to it, and a name in it that is a link
// (or anything but what the export expects) is refused, never followed: a
// link planted inside the output cannot send a write elsewhere. Every
// failure throws CExportError naming the path as the user gave it.
class COutputDirectory {
public:
    // The directory at path, made (with those above it) when missing and
    // make says so. The path is the user's: links in it are followed. shown
    // names it in messages (the file to be written in it when not make).
    // made, when given, tells whether the directory at path itself was made.
    [[nodiscard]] static COutputDirectory Open(const std::string& path, const std::string& shown,
                                               bool make, bool* made = nullptr);

    // The directory name in this one, made when missing (made, when given,
    // tells whether it was), private to the user until the run gives it its
    // mode; refused when the name is anything but a directory.
    [[nodiscard]] COutputDirectory Enter(const std::string& name, bool* made = nullptr) const;

    // A new file in this directory under a hidden name no one can guess,
    // created only when nothing of that name exists, with the mode (less
    // the umask).
    [[nodiscard]] CTemporaryFile CreateTemporary(mode_t mode = PRIVATE_FILE_MODE) const;

    // Refuses the name when something stands there that is not a regular
    // file: that is never written over. True when a regular file is there.
    bool CheckReplaceable(const std::string& name) const;

    // Renames the file name to a hidden name beside it no one can guess,
    // which it returns.
    [[nodiscard]] std::string MoveAside(const std::string& name) const;

    // Renames fromName in from to name in this directory, which nothing may
    // stand at; shown names the file in a failure.
    void RenameNew(const COutputDirectory& from, const std::string& fromName,
                   const std::string& name, const std::string& shown) const;

    // Whether the directory holds anything.
    [[nodiscard]] bool HoldsAnything() const;

    // The path of a name in this directory as messages give it.
    [[nodiscard]] std::string Shown(const std::string& name) const;
    [[nodiscard]] const std::string& Shown() const { return m_shown; }
    [[nodiscard]] int Fd() const { return *m_fd; }

private:
    COutputDirectory(int fd, std::string shown);

    std::shared_ptr<const int> m_fd; // closed with the last copy
    std::string m_shown;
};
