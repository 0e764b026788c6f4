// SPDX-License-Identifier: GPL-3.0-or-later
#include "PosixFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Repeats the call while it fails with EINTR; any other failure returns -1 with its errno still
// set for the caller.
template <typename Call> auto Retried(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

// File systems without hard links answer these to link().
bool LinksUnsupported(int error) {
    // EMLINK means the file has as many links as it may have; a rename needs no further link, so
    // it is handled alike.
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

CFileStatus FromStat(const struct stat& status) {
    CFileStatus result;
    result.m_id = {static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
    result.m_nSize = static_cast<std::uint64_t>(status.st_size);
    result.m_accessed = {status.st_atim.tv_sec, status.st_atim.tv_nsec};
    result.m_modified = {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    // The whole st_mode is kept, file type bits included; ApplyAttributes masks them off.
    result.m_nMode = status.st_mode;
    result.m_nOwner = status.st_uid;
    result.m_nGroup = status.st_gid;
    result.m_nLinks = static_cast<std::uint64_t>(status.st_nlink);
    return result;
}

} // namespace

int CPosixFileSystem::OpenRead(const std::string& path) {
    return Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

int CPosixFileSystem::CreateNew(const std::string& path) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, even by a dangling symbolic
    // link. The process's umask narrows 0666.
    return Retried(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
}

int CPosixFileSystem::OpenDirectory(const std::string& path) {
    return Retried([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

long CPosixFileSystem::Read(int fd, char* buffer, std::size_t size) {
    // Fewer bytes than asked for may arrive, and 0 means the end of the file.
    return Retried([&] { return ::read(fd, buffer, size); });
}

long CPosixFileSystem::Write(int fd, const char* data, std::size_t size) {
    // A write may take only part of the data; the count returned tells the caller where to go on.
    return Retried([&] { return ::write(fd, data, size); });
}

bool CPosixFileSystem::Sync(int fd) {
    return Retried([&] { return ::fsync(fd); }) == 0;
}

bool CPosixFileSystem::Close(int fd) {
    // Retrying close() could close a descriptor opened meanwhile.
    return ::close(fd) == 0 || errno == EINTR;
}

// Both ways fail when the target name exists. After a link both names stand; after the rename
// fallback only the new one does.
bool CPosixFileSystem::LinkNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (!LinksUnsupported(errno))
        return false;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Without hard links this simply fails: there is no rename fallback, so the old name is never
// lost.
bool CPosixFileSystem::Link(const std::string& from, const std::string& to) {
    return Retried([&] { return ::link(from.c_str(), to.c_str()); }) == 0;
}

bool CPosixFileSystem::Remove(const std::string& path) {
    // Unlinking a symbolic link removes the link, not its target. On failure errno is left for
    // RemoveMessageFile to read.
    return ::unlink(path.c_str()) == 0;
}

std::optional<CFileId> CPosixFileSystem::Identity(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link and its target give the same identity.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return CFileId{static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<CFileStatus> CPosixFileSystem::Status(const std::string& path) {
    struct stat status {};
    // lstat does not follow a final symbolic link: the status is that of the link itself.
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FromStat(status);
}

std::optional<CFileStatus> CPosixFileSystem::StatusOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return FromStat(status);
}

// Stops at the first step that fails, leaving the earlier ones applied. Without root the owner is
// skipped and that is no failure.
bool CPosixFileSystem::ApplyAttributes(int fd, const CFileStatus& status) {
    // The owner first: a change of owner clears the set-user-id bits that
    // the mode then gives back.
    if (::geteuid() == 0 && ::fchown(fd, status.m_nOwner, status.m_nGroup) != 0)
        return false;
    // The mask keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    if (::fchmod(fd, status.m_nMode & 07777) != 0)
        return false;
    const timespec times[2] = {
        {static_cast<time_t>(status.m_accessed.m_nSeconds), status.m_accessed.m_nNanoseconds},
        {static_cast<time_t>(status.m_modified.m_nSeconds), status.m_modified.m_nNanoseconds}};
    // Writing to the file afterwards would move its modification time again, so the contents must
    // be written first.
    return ::futimens(fd, times) == 0;
}
