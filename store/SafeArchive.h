// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"

#include <string>

enum class EArchiveOutcome {
    // The file now lies in the archive directory, and only there.
    Moved,
    // The file already lay in the archive directory: it was left as it is.
    AlreadyInArchive,
    // Nothing changed: the file lies where it lay, the archive directory
    // holds what it held.
    Failed,
};

// What failed when a move failed.
enum class EArchiveStep {
    None,
    // The message file could not be found, opened or read.
    ReadSource,
    // The archive directory holds another file of the message file's name,
    // and not the same message.
    NameTaken,
    // The archive directory could not take the file's name (it is missing,
    // not writable, full, ...).
    Link,
    // The copy in the archive directory could not be made, written, given
    // the message file's mode and times, or flushed.
    WriteCopy,
    // The archive directory could not be flushed after the copy was named.
    SyncArchive,
    // The message file is not the file the list was made of: another
    // program changed or replaced it meanwhile.
    SourceChanged,
    // The message file's name leads to something that is not a plain file
    // (a FIFO, a device): it was not opened for reading.
    NotAFile,
    // The message file could not be removed from its folder.
    RemoveSource,
};

struct [[nodiscard]] CArchiveResult {
    EArchiveOutcome m_outcome = EArchiveOutcome::Moved;
    EArchiveStep m_step = EArchiveStep::None;
    // The errno of the step that failed; 0 where the store itself found the
    // fault (NameTaken, SourceChanged, NotAFile) or nothing failed.
    int m_nError = 0;
};

// The reason a move failed, in words: the system's (strerror) or the
// store's own for NameTaken, SourceChanged and NotAFile.
[[nodiscard]] std::string ArchiveFailureReason(const CArchiveResult& result);

// The archive path of a message file: the archive directory, joined with a
// separator when its text lacks one, and the file's own name.
[[nodiscard]] std::string ArchiveTargetPath(const std::string& archiveDir,
                                            const std::string& source);

// The archive directory, opened once for every move of a run, so that all
// of them work in the one directory it was when opened, whatever happens to
// its path meanwhile (a symbolic link changed to lead elsewhere).
class CArchiveDirectory {
public:
    CArchiveDirectory(const std::string& path, IFileSystem& fs);
    ~CArchiveDirectory();
    CArchiveDirectory(const CArchiveDirectory&) = delete;
    CArchiveDirectory& operator=(const CArchiveDirectory&) = delete;

    // -1 when it could not be opened; Error() then tells why.
    [[nodiscard]] int Fd() const { return m_fd; }
    [[nodiscard]] int Error() const { return m_nError; }
    [[nodiscard]] const CFileId& Id() const { return m_id; }
    [[nodiscard]] const std::string& Path() const { return m_strPath; }

private:
    IFileSystem& m_fs;
    int m_fd;
    std::string m_strPath;
    int m_nError = 0;
    CFileId m_id;
};

// Moves the message file at source into the archive under its own name, so
// that no failure at any step loses it, and never replaces a file of that
// name already in the archive (which counts as a failure). seen is what the
// scan saw of the file: it is opened without waiting and moved only while it
// is a plain file and still that file, unchanged (else SourceChanged or
// NotAFile, and it is left as it is).
//
// On one file system the file gets a second name in the archive and then
// loses its name in the folder: it stays the same file, with its mode,
// owner, times and contents. Across file systems, where links are not
// supported, or for a message file that is a symbolic link (archived as the
// contents of its target; the link is removed, the target stays), a flushed
// copy of the opened file under a short hidden temporary name, never more
// open than 0600, gets the source's mode and times (and its owner and group
// when run as root) before it gets the final name. Either way the source is
// removed only after it is checked to be the file that was linked or copied;
// when another program changed it meanwhile, the archived name is taken back
// (only the name this move made, and only while it names the file it made)
// and the move fails.
//
// A message file that already has a name in the archive directory is left
// as it is (AlreadyInArchive); one whose archive name is a second hard link
// to the same file only loses its name in the folder (Moved), and so does
// one whose name the archive gives to another plain file holding byte for
// byte the same message (Moved: it was archived before), once both names
// are checked again to be the two files compared, unchanged.
[[nodiscard]] CArchiveResult ArchiveMessage(const std::string& source, const CSeenFile& seen,
                                            const CArchiveDirectory& archive, IFileSystem& fs);
