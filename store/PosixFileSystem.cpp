#include "PosixFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Call> auto Retried(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

// File systems without hard links answer these to link().
bool LinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

} // namespace

int CPosixFileSystem::OpenRead(const std::string& path) {
    return Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

int CPosixFileSystem::CreateNew(const std::string& path) {
    return Retried(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
}

int CPosixFileSystem::OpenDirectory(const std::string& path) {
    return Retried([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

long CPosixFileSystem::Read(int fd, char* buffer, std::size_t size) {
    return Retried([&] { return ::read(fd, buffer, size); });
}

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

bool CPosixFileSystem::LinkNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (!LinksUnsupported(errno))
        return false;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool CPosixFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

std::optional<CFileId> CPosixFileSystem::Identity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return CFileId{static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
}
