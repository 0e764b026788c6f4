// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeArchive.h"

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

// A new file in directory: hidden and not a message file, so that no scan
// lists it while it is incomplete.
int CreateTemporary(IFileSystem& fs, const std::string& directory, std::string& temporary) {
    for (unsigned attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = directory + TemporaryName(attempt);
        const int fd = fs.CreateNew(temporary);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

struct CCopy {
    EArchiveStep m_failed = EArchiveStep::None;
    int m_nError = 0;
    CFileStatus m_source; // the file that was copied, as it was opened
};

// A complete copy of source with its mode and times, flushed to the disk,
// under a temporary name in directory; nothing is left behind when it fails.
CCopy WriteTemporaryCopy(IFileSystem& fs, const std::string& source, const std::string& directory,
                         std::string& temporary) {
    CCopy copy;
    const int in = fs.OpenRead(source);
    const std::optional<CFileStatus> opened = in < 0 ? std::nullopt : fs.StatusOf(in);
    if (!opened) {
        copy = {EArchiveStep::ReadSource, errno, {}};
        if (in >= 0)
            (void)fs.Close(in);
        return copy;
    }
    copy.m_source = *opened;
    const int out = CreateTemporary(fs, directory, temporary);
    if (out < 0) {
        copy.m_failed = EArchiveStep::WriteCopy;
        copy.m_nError = errno;
        (void)fs.Close(in);
        return copy;
    }
    copy.m_failed = CopyContents(fs, in, out);
    if (copy.m_failed == EArchiveStep::None &&
        !(fs.ApplyAttributes(out, copy.m_source) && fs.Sync(out)))
        copy.m_failed = EArchiveStep::WriteCopy;
    copy.m_nError = errno;
    if (!fs.Close(out) && copy.m_failed == EArchiveStep::None) {
        copy.m_failed = EArchiveStep::WriteCopy;
        copy.m_nError = errno;
    }
    (void)fs.Close(in);
    if (copy.m_failed != EArchiveStep::None)
        (void)fs.Remove(temporary);
    return copy;
}

bool SyncDirectory(IFileSystem& fs, const std::string& directory) {
    const int fd = fs.OpenDirectory(directory);
    if (fd < 0)
        return false;
    const bool synced = fs.Sync(fd);
    return fs.Close(fd) && synced;
}

// Takes the archived name back while the folder still holds a file of the
// message's name, so that the message stays in one place and Archive can be
// asked again. When the folder holds none any more (another program removed
// it meanwhile), the archive holds the only copy, which stays: the message
// counts as moved.
CArchiveResult TakeBack(IFileSystem& fs, const std::string& source, const std::string& target,
                        const CArchiveResult& failure) {
    if (!fs.Status(source))
        return {};
    (void)fs.Remove(target);
    return failure;
}

// The last step of every move: the folder's name goes once it is checked to
// name the file now in the archive, expected: the same file for a link, the
// same unchanged file for a copy.
CArchiveResult RemoveSource(IFileSystem& fs, const std::string& source, const CFileStatus& expected,
                            bool copied, const std::string& target) {
    const std::optional<CFileStatus> now = fs.Status(source);
    if (!now)
        return {};
    if (copied ? !now->SameUnchangedFile(expected) : now->m_id != expected.m_id) {
        (void)fs.Remove(target);
        return Failure(EArchiveStep::SourceChanged, 0);
    }
    if (fs.Remove(source) || errno == ENOENT)
        return {};
    return TakeBack(fs, source, target, Failure(EArchiveStep::RemoveSource, errno));
}

CArchiveResult MoveByCopy(IFileSystem& fs, const std::string& source, const CFileStatus& entry,
                          const std::string& directory, const std::string& target) {
    std::string temporary;
    const CCopy copy = WriteTemporaryCopy(fs, source, directory, temporary);
    if (copy.m_failed != EArchiveStep::None)
        return Failure(copy.m_failed, copy.m_nError);
    const bool named = fs.LinkNoReplace(temporary, target);
    const int error = errno;
    // After a link the copy has two names, after a failure only this one.
    (void)fs.Remove(temporary);
    if (!named)
        return Failure(error == EEXIST ? EArchiveStep::NameTaken : EArchiveStep::Link, error);
    // A symbolic link is removed, not its target: it must still be the link
    // that led to the copied file.
    const CFileStatus& expected = entry.IsSymbolicLink() ? entry : copy.m_source;
    if (!SyncDirectory(fs, directory))
        return TakeBack(fs, source, target, Failure(EArchiveStep::SyncArchive, errno));
    return RemoveSource(fs, source, expected, true, target);
}

// The message file's own name lies in the archive directory (however either
// path is spelled).
bool InArchiveDirectory(IFileSystem& fs, const std::string& source, const std::string& directory) {
    const std::optional<CFileId> folder = fs.Identity(DirectoryOf(source));
    return folder && folder == fs.Identity(directory);
}

} // namespace

std::string ArchiveFailureReason(const CArchiveResult& result) {
    switch (result.m_step) {
    case EArchiveStep::NameTaken:
        return "the archive already holds another file of that name";
    case EArchiveStep::SourceChanged:
        return "another program changed the message file meanwhile";
    default:
        return std::strerror(result.m_nError);
    }
}

std::string ArchiveTargetPath(const std::string& archiveDir, const std::string& source) {
    return WithSeparator(archiveDir) + FileName(source);
}

CArchiveResult ArchiveMessage(const std::string& source, const std::string& archiveDir,
                              IFileSystem& fs) {
    const std::string directory = WithSeparator(archiveDir);
    const std::string target = ArchiveTargetPath(archiveDir, source);
    const std::optional<CFileStatus> entry = fs.Status(source);
    if (!entry)
        return Failure(EArchiveStep::ReadSource, errno);
    if (InArchiveDirectory(fs, source, directory))
        return {EArchiveOutcome::AlreadyInArchive};
    if (const std::optional<CFileStatus> existing = fs.Status(target)) {
        // A second name of the very file: only the folder's name is left to
        // go. The archive's name is never taken back here: it was not made
        // by this move.
        if (entry->IsSymbolicLink() || existing->m_id != entry->m_id)
            return Failure(EArchiveStep::NameTaken, 0);
        if (fs.Remove(source) || errno == ENOENT)
            return {};
        return Failure(EArchiveStep::RemoveSource, errno);
    }
    if (entry->IsSymbolicLink())
        return MoveByCopy(fs, source, *entry, directory, target);
    if (!fs.Link(source, target)) {
        const int error = errno;
        if (LinksUnsupported(error))
            return MoveByCopy(fs, source, *entry, directory, target);
        return Failure(error == EEXIST ? EArchiveStep::NameTaken : EArchiveStep::Link, error);
    }
    const std::optional<CFileStatus> linked = fs.Status(target);
    if (!linked)
        return TakeBack(fs, source, target, Failure(EArchiveStep::Link, errno));
    return RemoveSource(fs, source, *linked, false, target);
}
