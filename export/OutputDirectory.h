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
//
// A directory entered from another one may let go of its descriptor
// (Close) while the export works elsewhere, so that a run holds a bounded
// number of them whatever the number of folders; it is opened again from
// the one above it when next used, and must then still be the directory it
// was.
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
    [[nodiscard]] const std::string& Shown() const { return m_pHeld->m_strShown; }
    // Opens the directory again when it was let go; throws CExportError
    // when it cannot, or when another directory stands there now.
    [[nodiscard]] int Fd() const;

    // Whether both are copies of one directory opened or entered.
    [[nodiscard]] bool SameAs(const COutputDirectory& other) const {
        return m_pHeld == other.m_pHeld;
    }

    // Lets go of the descriptor, for this object and its copies, until one
    // of them is used again. The output's own directory stays open.
    void Close() const;

private:
    // The descriptor and where the directory lies; shared by the copies.
    struct CHeld {
        CHeld(int fd, std::shared_ptr<const CHeld> parent, std::string name, std::string shown);
        ~CHeld();
        CHeld(const CHeld&) = delete;
        CHeld& operator=(const CHeld&) = delete;

        mutable int m_nFd;
        std::shared_ptr<const CHeld> m_pParent; // none for the output's own
        std::string m_strName;                  // in the parent
        std::string m_strShown;
        dev_t m_nDevice = 0;
        ino_t m_nInode = 0;
    };

    COutputDirectory(int fd, std::string shown);
    COutputDirectory(int fd, std::string shown, const COutputDirectory& parent, std::string name);

    // The descriptor, opened again when it was let go.
    [[nodiscard]] static int Reopened(const CHeld& held);

    std::shared_ptr<const CHeld> m_pHeld;
};
