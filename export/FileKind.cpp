// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileKind.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

// Puts file types and link targets into words for messages, using the type bits of the mode alone
// and reading links without following them.
std::string FileKind(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return "a regular file";
    case S_IFDIR:
        return "a directory";
    case S_IFIFO:
        return "a FIFO";
    case S_IFCHR:
        return "a character device";
    case S_IFBLK:
        return "a block device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    default:
        return "a special file";
    }
}

std::string LinkTarget(int directoryFd, const std::string& name) {
    std::vector<char> target(4096);
    const ssize_t length = ::readlinkat(directoryFd, name.c_str(), target.data(), target.size());
    // readlinkat adds no closing NUL, so the length bounds the string; a target over 4096 bytes
    // comes back cut.
    if (length <= 0)
        return {};
    return {target.data(), static_cast<std::size_t>(length)};
}
