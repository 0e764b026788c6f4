// SPDX-License-Identifier: GPL-3.0-or-later
#include "PosixFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Repeats a call that a signal interrupted. Any other failure is returned at once, with errno as
// the call left it for the caller to read.
template <typename Call> auto Retried(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

// File systems without hard links answer these to link().
bool LinksUnsupported(int error) {
    // EMLINK means the file has as many links as it may have; a rename needs no further one.
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Callers' directory values go straight to the *at() calls, so both constants must be equal.
static_assert(IFileSystem::WORKING_DIRECTORY == AT_FDCWD);

} // namespace

// O_NONBLOCK lets the open of a FIFO return without waiting for a writer, and O_NOCTTY keeps a
// terminal from becoming the controlling one.
int CPosixFileSystem::OpenRead(const std::string& path) {
    return Retried(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
}

// O_EXCL makes this fail with EEXIST when the name is taken, even by a dangling symbolic link. The
// process's umask still applies to mode.
int CPosixFileSystem::CreateNew(int dir, const std::string& name, std::uint32_t mode) {
    return Retried([&] {
        return ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(mode));
    });
}

int CPosixFileSystem::OpenDirectory(const std::string& path) {
    return Retried([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

long CPosixFileSystem::Read(int fd, char* buffer, std::size_t size) {
    return Retried([&] { return ::read(fd, buffer, size); });
}

// May write fewer bytes than asked; the caller has to compare the result with size.
long CPosixFileSystem::Write(int fd, const char* data, std::size_t size) {
    return Retried([&] { return ::write(fd, data, size); });
}

bool CPosixFileSystem::Sync(int fd) {
    return Retried([&] { return ::fsync(fd); }) == 0;
}

bool CPosixFileSystem::Close(int fd) {
    // Retrying close() could close a descriptor opened meanwhile.
    return ::close(fd) == 0 || errno == EINTR;
}

// Neither way replaces an existing `to`. After a successful link `from` still exists beside it,
// while the rename fallback takes `from` away.
bool CPosixFileSystem::LinkNoReplace(int dir, const std::string& from, const std::string& to) {
    if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) == 0)
        return true;
    if (!LinksUnsupported(errno))
        return false;
    return ::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0;
}

// `from` is resolved from the working directory, and only `to` lies in dir.
bool CPosixFileSystem::Link(const std::string& from, int dir, const std::string& to) {
    return Retried([&] { return ::linkat(AT_FDCWD, from.c_str(), dir, to.c_str(), 0); }) == 0;
}

bool CPosixFileSystem::Remove(int dir, const std::string& name) {
    return ::unlinkat(dir, name.c_str(), 0) == 0;
}

// Follows symbolic links, so it identifies the target, whereas Status describes the link itself.
std::optional<CFileId> CPosixFileSystem::Identity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return CFileId{static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<CFileStatus> CPosixFileSystem::Status(int dir, const std::string& name) {
    struct stat status {};
    if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileStatusOf(status);
}

std::optional<CFileStatus> CPosixFileSystem::StatusOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return FileStatusOf(status);
}

bool CPosixFileSystem::ApplyAttributes(int fd, const CFileStatus& status) {
    // The owner first: a change of owner clears the set-user-id bits that
    // the mode then gives back.
    if (::geteuid() == 0 && ::fchown(fd, status.m_nOwner, status.m_nGroup) != 0)
        return false;
    // The mask drops the file type bits, which st_mode also holds: 0100644 becomes 0644.
    if (::fchmod(fd, status.m_nMode & 07777) != 0)
        return false;
    // futimens expects the access time first, then the modification time.
    const timespec times[2] = {
        {static_cast<time_t>(status.m_accessed.m_nSeconds), status.m_accessed.m_nNanoseconds},
        {static_cast<time_t>(status.m_modified.m_nSeconds), status.m_modified.m_nNanoseconds}};
    return ::futimens(fd, times) == 0;
}
