// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaceFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_LINKS_FOLLOWED = 40; // as the kernel's own limit

// The slash itself is dropped except for the root: "/etc/app.ini" gives "/etc", "/app.ini" gives
// "/", and a bare "app.ini" gives ".".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Empty for anything that cannot be read as a link, a missing path included, which is what ends
// the walk in FileWhereItLives. A relative target counts from the link's own directory: a link
// "/a/b" that holds "../c" gives "/a/../c".
std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return std::nullopt;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) {
        return std::nullopt;
    }
    // readlink reports the length and writes no terminating zero, so the buffer must be cut to
    // that length.
    target.resize(static_cast<std::size_t>(n));
    if (target.front() != '/') {
        target = DirectoryOf(path) + "/" + target;
    }
    return target;
}

// A write may take only part of the bytes, so the loop goes on from what is done. On false, errno
// tells the caller why.
bool WriteAllAt(int fd, const std::string& content, off_t offset) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = pwrite(fd, content.data() + done, content.size() - done,
                                 offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, and the callers would pass on a stale value,
            // perhaps 0, which reads as success.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Closes fd and keeps the first error: a failure of close counts only when nothing failed before.
// Callers pass errno as an argument, so it is saved before close can change it.
int Closed(int fd, int error) {
    if (close(fd) != 0 && error == 0) {
        return errno;
    }
    return error;
}

// Rewrites the open file in place: the room first, then the bytes, then
// the end.
int RewriteInPlace(int fd, const struct stat& old, const std::string& content) {
    const auto size = static_cast<off_t>(content.size());
    if (size > old.st_size) {
        // posix_fallocate returns its error and does not set errno.
        const int error = posix_fallocate(fd, 0, size);
        if (error != 0) {
            return error;
        }
    }
    // The cut comes after the bytes: when 6 bytes replace 10, bytes 0 to 5 are overwritten and
    // then 6 to 9 are dropped.
    if (!WriteAllAt(fd, content, 0) || ftruncate(fd, size) != 0 || fsync(fd) != 0) {
        return errno;
    }
    return 0;
}

// The temporary file gets the old file's owner and group first (a change
// of owner clears the set-user-id bits), then its mode. EPERM: the program
// may not give it that owner or group.
int TakeOwnerAndMode(int fd, const std::optional<struct stat>& old) {
    if (!old) {
        // mkstemp makes the file with mode 0600; fchmod, unlike open, is not subject to the umask.
        return fchmod(fd, 0644) == 0 ? 0 : errno;
    }
    struct stat made {};
    if (fstat(fd, &made) != 0) {
        return errno;
    }
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
        fchown(fd, old->st_uid, old->st_gid) != 0) {
        return errno;
    }
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644.
    return fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
}

void SyncDirectoryOf(const std::string& path) {
    const int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // The rename is done; a directory that cannot be flushed keeps it
        // in the page cache until the system writes it out.
        (void)fsync(dir);
        close(dir);
    }
}

constexpr int KEEP_IN_PLACE = -1000; // the replacement could not keep the owner

// A replacement is written beside the file under its name, a dot, six
// letters or digits of mkstemps' and this suffix, so that one left by a
// program killed while it wrote is known by its name.
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::size_t TEMPORARY_LETTERS = 6;

bool IsTemporaryOf(std::string_view name, std::string_view file) {
    if (name.size() != file.size() + 1 + TEMPORARY_LETTERS + TEMPORARY_SUFFIX.size() ||
        !name.starts_with(file) || name[file.size()] != '.' || !name.ends_with(TEMPORARY_SUFFIX))
        return false;
    const std::string_view letters = name.substr(file.size() + 1, TEMPORARY_LETTERS);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the plain files beside path that are its replacements left by a
// killed program: while the caller holds the file's lock, no other writer's
// replacement is under way.
void RemoveLeftTemporaries(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const auto slash = path.find_last_of('/');
    const std::string_view file =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        return; // the write itself then tells why the directory fails it
    }
    const int dir = dirfd(listing);
    while (const dirent* item = readdir(listing)) {
        struct stat info {};
        if (IsTemporaryOf(item->d_name, file) &&
            fstatat(dir, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
            (void)unlinkat(dir, item->d_name, 0);
        }
    }
    closedir(listing);
}

// Writes content beside path and renames it over path.
int ReplaceAtomically(const std::string& path, const std::optional<struct stat>& old,
                      const std::string& content) {
    std::string temp =
        path + "." + std::string(TEMPORARY_LETTERS, 'X') + std::string(TEMPORARY_SUFFIX);
    const int fd = mkstemps(temp.data(), static_cast<int>(TEMPORARY_SUFFIX.size()));
    if (fd < 0) {
        return errno;
    }
    int error = TakeOwnerAndMode(fd, old);
    if (error == EPERM) {
        error = KEEP_IN_PLACE;
    } else if (error == 0 && (!WriteAllAt(fd, content, 0) || fsync(fd) != 0)) {
        error = errno;
    }
    error = Closed(fd, error);
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temp.c_str());
        return error;
    }
    SyncDirectoryOf(path);
    return 0;
}

} // namespace

std::string FileWhereItLives(const std::string& path) {
    std::string file = path;
    for (int i = 0; i < MAX_LINKS_FOLLOWED; ++i) {
        const auto target = LinkTarget(file);
        if (!target) {
            break;
        }
        file = *target;
    }
    return file;
}

int CheckPlainFileOrMissing(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link whose target is missing counts as a missing file.
    if (stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    return S_ISREG(info.st_mode) ? 0 : FILE_NOT_REGULAR;
}

std::optional<std::string> ReadWholeFile(const std::string& path, int& error) {
    error = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            error = errno;
        }
        return std::nullopt;
    }
    struct stat info {};
    // The checks look at the open descriptor, so they hold for the very file that is read below,
    // even if the path is renamed meanwhile.
    if (fstat(fd, &info) != 0) {
        error = Closed(fd, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > SMALL_FILE_LIMIT) {
        error = Closed(fd, S_ISREG(info.st_mode) ? FILE_TOO_LARGE : FILE_NOT_REGULAR);
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = Closed(fd, errno);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (content.size() > SMALL_FILE_LIMIT) {
            error = Closed(fd, FILE_TOO_LARGE);
            return std::nullopt;
        }
    }
    (void)Closed(fd, 0);
    return content;
}

int RewriteFile(const std::string& path, const std::string& content) {
    RemoveLeftTemporaries(path);
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) {
        return errno; // the program may not write it
    }
    if (fd < 0) {
        return ReplaceAtomically(path, std::nullopt, content);
    }
    struct stat old {};
    if (fstat(fd, &old) != 0) {
        return Closed(fd, errno);
    }
    if (!S_ISREG(old.st_mode)) {
        return Closed(fd, FILE_NOT_REGULAR);
    }
    if (old.st_nlink == 1) {
        const int error = ReplaceAtomically(path, old, content);
        if (error != KEEP_IN_PLACE) {
            return Closed(fd, error);
        }
    }
    return Closed(fd, RewriteInPlace(fd, old, content));
}
