// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeArchive.h"

#include "MarkedFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr char SEPARATOR = '/';
constexpr std::size_t COPY_CHUNK = 64 * 1024;
constexpr int TEMPORARY_ATTEMPTS = 100;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of(SEPARATOR);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(SEPARATOR);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string(1, SEPARATOR) : path.substr(0, slash);
}

std::string WithSeparator(const std::string& directory) {
    if (directory.empty() || directory.back() == SEPARATOR)
        return directory;
    return directory + SEPARATOR;
}

CArchiveResult Failure(EArchiveStep step, int error) {
    return {EArchiveOutcome::Failed, step, error};
}

bool LinksUnsupported(int error) {
    return error == EXDEV || error == EPERM || error == EOPNOTSUPP || error == ENOSYS ||
           error == EMLINK;
}

bool WriteAll(IFileSystem& fs, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long written = fs.Write(fd, data, size);
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The step that failed, or None when every byte was copied.
EArchiveStep CopyContents(IFileSystem& fs, int from, int to) {
    std::vector<char> buffer(COPY_CHUNK);
    for (;;) {
        const long got = fs.Read(from, buffer.data(), buffer.size());
        if (got < 0)
            return EArchiveStep::ReadSource;
        if (got == 0)
            return EArchiveStep::None;
        if (!WriteAll(fs, to, buffer.data(), static_cast<std::size_t>(got)))
            return EArchiveStep::WriteCopy;
    }
}

// A temporary name of fixed length, whatever the message's name, so that a
// message whose name is as long as the directory allows still has one.
std::string TemporaryName(unsigned attempt) {
    static std::atomic<unsigned> made{0};
    const unsigned mixed =
        (static_cast<unsigned>(::getpid()) * 2654435761U) ^ (made.fetch_add(1) * 40503U) ^ attempt;
    char name[32];
    std::snprintf(name, sizeof name, ".qv%08x.tmp", mixed);
    return name;
}

// A new file in the archive: hidden and not a message file, so that no scan
// lists it while it is incomplete, and no more open than mode from the
// start, so that no other user can read it while it is written.
int CreateTemporary(IFileSystem& fs, int archive, std::uint32_t mode, std::string& temporary) {
    for (unsigned attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = TemporaryName(attempt);
        const int fd = fs.CreateNew(archive, temporary, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

struct CCopy {
    EArchiveStep m_failed = EArchiveStep::None;
    int m_nError = 0;
    CFileId m_made; // the copy's own file
};

// A complete copy of the open source with its mode and times, flushed to the
// disk, under a temporary name in the archive; nothing is left behind when
// it fails. It is made 0600, or with the source's mode if that is stricter,
// and gets the source's mode, owner and group only once it is whole.
CCopy WriteTemporaryCopy(IFileSystem& fs, const CMarkedFile& source, int archive,
                         std::string& temporary) {
    CCopy copy;
    const int out = CreateTemporary(fs, archive, source.m_opened.m_nMode & 0600U, temporary);
    if (out < 0)
        return {EArchiveStep::WriteCopy, errno, {}};
    const std::optional<CFileStatus> made = fs.StatusOf(out);
    if (made)
        copy.m_made = made->m_id;
    else
        copy.m_failed = EArchiveStep::WriteCopy;
    if (copy.m_failed == EArchiveStep::None)
        copy.m_failed = CopyContents(fs, source.m_fd, out);
    if (copy.m_failed == EArchiveStep::None &&
        !(fs.ApplyAttributes(out, source.m_opened) && fs.Sync(out)))
        copy.m_failed = EArchiveStep::WriteCopy;
    copy.m_nError = errno;
    if (!fs.Close(out) && copy.m_failed == EArchiveStep::None) {
        copy.m_failed = EArchiveStep::WriteCopy;
        copy.m_nError = errno;
    }
    if (copy.m_failed != EArchiveStep::None)
        (void)fs.Remove(archive, temporary);
    return copy;
}

// One move: the message file, open and checked, and where it goes.
struct CMove {
    const std::string& m_strSource;
    const CFileStatus& m_entry; // the folder's name itself, a link not followed
    const CMarkedFile& m_file;
    int m_nArchive;
    std::string m_strName;        // in the archive
    std::string m_strArchivePath; // the archive directory's path and the name
};

// Takes the archived name back while the folder still holds a file of the
// message's name, so that the message stays in one place and Archive can be
// asked again. Only a name this move made goes, and only while it still
// names the file it made (made), whatever another program did in the
// archive meanwhile. When the folder holds none any more (another program
// removed it meanwhile), the archive holds the only copy, which stays: the
// message counts as moved.
CArchiveResult TakeBack(IFileSystem& fs, const CMove& move, const CFileId& made,
                        const CArchiveResult& failure) {
    if (!fs.Status(move.m_strSource))
        return {};
    const std::optional<CFileStatus> named = fs.Status(move.m_nArchive, move.m_strName);
    if (named && named->m_id == made)
        (void)fs.Remove(move.m_nArchive, move.m_strName);
    return failure;
}

// The last step of every move: the folder's name goes once it is checked to
// name the file now in the archive, expected: the same file for a link, the
// same unchanged file for a copy. made is the archive's file this move named,
// none when the archive held it before.
CArchiveResult RemoveSource(IFileSystem& fs, const CMove& move, const CFileStatus& expected,
                            bool copied, const std::optional<CFileId>& made) {
    const std::optional<CFileStatus> now = fs.Status(move.m_strSource);
    if (!now)
        return {};
    if (copied ? !now->SameUnchangedFile(expected) : now->m_id != expected.m_id) {
        const CArchiveResult changed = Failure(EArchiveStep::SourceChanged, 0);
        return made ? TakeBack(fs, move, *made, changed) : changed;
    }
    if (fs.Remove(move.m_strSource) || errno == ENOENT)
        return {};
    const CArchiveResult failed = Failure(EArchiveStep::RemoveSource, errno);
    return made ? TakeBack(fs, move, *made, failed) : failed;
}

CArchiveResult MoveByCopy(IFileSystem& fs, const CMove& move) {
    std::string temporary;
    const CCopy copy = WriteTemporaryCopy(fs, move.m_file, move.m_nArchive, temporary);
    if (copy.m_failed != EArchiveStep::None)
        return Failure(copy.m_failed, copy.m_nError);
    const bool named = fs.LinkNoReplace(move.m_nArchive, temporary, move.m_strName);
    const int error = errno;
    // After a link the copy has two names, after a failure only this one.
    (void)fs.Remove(move.m_nArchive, temporary);
    if (!named)
        return Failure(error == EEXIST ? EArchiveStep::NameTaken : EArchiveStep::Link, error);
    if (!fs.Sync(move.m_nArchive))
        return TakeBack(fs, move, copy.m_made, Failure(EArchiveStep::SyncArchive, errno));
    // A symbolic link is removed, not its target: it must still be the link
    // that led to the copied file.
    const CFileStatus& expected =
        move.m_entry.IsSymbolicLink() ? move.m_entry : move.m_file.m_opened;
    return RemoveSource(fs, move, expected, true, copy.m_made);
}

CArchiveResult MoveByLink(IFileSystem& fs, const CMove& move) {
    if (!fs.Link(move.m_strSource, move.m_nArchive, move.m_strName)) {
        const int error = errno;
        if (LinksUnsupported(error))
            return MoveByCopy(fs, move);
        return Failure(error == EEXIST ? EArchiveStep::NameTaken : EArchiveStep::Link, error);
    }
    const CFileId& opened = move.m_file.m_opened.m_id;
    const std::optional<CFileStatus> linked = fs.Status(move.m_nArchive, move.m_strName);
    if (!linked)
        return TakeBack(fs, move, opened, Failure(EArchiveStep::Link, errno));
    // The folder's name led to another file by the time it was linked.
    if (linked->m_id != opened)
        return TakeBack(fs, move, linked->m_id, Failure(EArchiveStep::SourceChanged, 0));
    return RemoveSource(fs, move, *linked, false, linked->m_id);
}

// Whether the two open files hold the same bytes, read to their ends.
bool SameContents(IFileSystem& fs, int a, int b) {
    std::vector<char> left(COPY_CHUNK);
    std::vector<char> right(COPY_CHUNK);
    for (;;) {
        const long got = fs.Read(a, left.data(), left.size());
        if (got < 0)
            return false;
        // Read until the second holds as many bytes, or ends.
        long held = 0;
        while (held < got) {
            const long more = fs.Read(b, right.data() + held, static_cast<std::size_t>(got - held));
            if (more <= 0)
                return false;
            held += more;
        }
        if (got == 0) {
            char extra = 0;
            return fs.Read(b, &extra, 1) == 0;
        }
        if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0)
            return false;
    }
}

// The archive's file of the message's name, opened by the name it holds in
// the archive directory's path, when it is the plain file existing, another
// file than the message's and of its size; -1 otherwise. The descriptor is
// checked to be that very file, so a name changed meanwhile opens nothing.
int OpenSameSizedOther(IFileSystem& fs, const CMove& move, const CFileStatus& existing) {
    if (!existing.IsRegularFile() || existing.m_id == move.m_file.m_opened.m_id ||
        existing.m_nSize != move.m_file.m_opened.m_nSize)
        return -1;
    const int fd = fs.OpenRead(move.m_strArchivePath);
    if (fd < 0)
        return -1;
    const std::optional<CFileStatus> opened = fs.StatusOf(fd);
    if (opened && opened->SameUnchangedFile(existing))
        return fd;
    (void)fs.Close(fd);
    return -1;
}

// The archive already holds another file of the message's name. When it is
// another file holding byte for byte the message, the message is archived
// already and only its folder's copy goes: just before, both names are
// looked at again, so that a folder copy that has become a name of the
// archive's file (a hard link, a folder linked to the archive) or either
// file changed since the comparison is never removed.
CArchiveResult ArchivedAlready(IFileSystem& fs, const CMove& move, const CFileStatus& existing) {
    const int archived = OpenSameSizedOther(fs, move, existing);
    if (archived < 0)
        return Failure(EArchiveStep::NameTaken, 0);
    const bool same = SameContents(fs, move.m_file.m_fd, archived);
    (void)fs.Close(archived);
    if (!same)
        return Failure(EArchiveStep::NameTaken, 0);
    const std::optional<CFileStatus> now = fs.Status(move.m_nArchive, move.m_strName);
    const std::optional<CFileStatus> source = fs.Status(move.m_strSource);
    if (!now || !now->SameUnchangedFile(existing) || (source && source->m_id == now->m_id))
        return Failure(EArchiveStep::SourceChanged, 0);
    const CFileStatus& expected =
        move.m_entry.IsSymbolicLink() ? move.m_entry : move.m_file.m_opened;
    return RemoveSource(fs, move, expected, true, std::nullopt);
}

CArchiveResult MoveChecked(IFileSystem& fs, const CMove& move) {
    if (const std::optional<CFileStatus> existing = fs.Status(move.m_nArchive, move.m_strName)) {
        // A second name of the very file: only the folder's name is left to
        // go. The archive's name is never taken back here: it was not made
        // by this move.
        if (move.m_entry.IsSymbolicLink() || existing->m_id != move.m_file.m_opened.m_id)
            return ArchivedAlready(fs, move, *existing);
        return RemoveSource(fs, move, *existing, false, std::nullopt);
    }
    return move.m_entry.IsSymbolicLink() ? MoveByCopy(fs, move) : MoveByLink(fs, move);
}

// The message file's own name lies in the archive directory (however either
// path is spelled).
bool InArchiveDirectory(IFileSystem& fs, const std::string& source,
                        const CArchiveDirectory& archive) {
    const std::optional<CFileId> folder = fs.Identity(DirectoryOf(source));
    return folder && *folder == archive.Id();
}

CArchiveResult FaultFailure(const CMarkedFile& file) {
    switch (file.m_fault) {
    case EMarkedFault::NotAFile:
        return Failure(EArchiveStep::NotAFile, 0);
    case EMarkedFault::Changed:
        return Failure(EArchiveStep::SourceChanged, 0);
    default:
        return Failure(EArchiveStep::ReadSource, file.m_nError);
    }
}

} // namespace

std::string ArchiveFailureReason(const CArchiveResult& result) {
    switch (result.m_step) {
    case EArchiveStep::NameTaken:
        return "the archive already holds another file of that name";
    case EArchiveStep::SourceChanged:
        return MarkedFaultReason(EMarkedFault::Changed);
    case EArchiveStep::NotAFile:
        return MarkedFaultReason(EMarkedFault::NotAFile);
    default:
        return std::strerror(result.m_nError);
    }
}

std::string ArchiveTargetPath(const std::string& archiveDir, const std::string& source) {
    return WithSeparator(archiveDir) + FileName(source);
}

CArchiveDirectory::CArchiveDirectory(const std::string& path, IFileSystem& fs)
    : m_fs(fs), m_fd(fs.OpenDirectory(path.empty() ? "." : path)), m_strPath(path) {
    const std::optional<CFileStatus> status = m_fd < 0 ? std::nullopt : fs.StatusOf(m_fd);
    if (status) {
        m_id = status->m_id;
        return;
    }
    m_nError = errno;
    if (m_fd >= 0)
        (void)fs.Close(m_fd);
    m_fd = -1;
}

CArchiveDirectory::~CArchiveDirectory() {
    if (m_fd >= 0)
        (void)m_fs.Close(m_fd);
}

CArchiveResult ArchiveMessage(const std::string& source, const CSeenFile& seen,
                              const CArchiveDirectory& archive, IFileSystem& fs) {
    if (archive.Fd() < 0)
        return Failure(EArchiveStep::Link, archive.Error());
    const std::optional<CFileStatus> entry = fs.Status(source);
    if (!entry)
        return Failure(EArchiveStep::ReadSource, errno);
    if (InArchiveDirectory(fs, source, archive))
        return {EArchiveOutcome::AlreadyInArchive};
    const CMarkedFile file = OpenMarkedFile(fs, source, seen);
    if (file.m_fault != EMarkedFault::None)
        return FaultFailure(file);
    CArchiveResult result = Failure(EArchiveStep::SourceChanged, 0);
    // The folder's name must still lead to the file opened, unless it is a
    // symbolic link, whose target was checked as it was opened.
    if (entry->IsSymbolicLink() || entry->m_id == file.m_opened.m_id)
        result = MoveChecked(fs, {source, *entry, file, archive.Fd(), FileName(source),
                                  ArchiveTargetPath(archive.Path(), source)});
    (void)fs.Close(file.m_fd);
    return result;
}
