// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/stat.h>

// What a file is, for messages: "a regular file", "a directory", "a FIFO",
// "a character device", "a block device", "a socket", "a symbolic link".
[[nodiscard]] std::string FileKind(mode_t mode);

// What the link name in the directory holds, or empty when it cannot be
// read. directoryFd may be AT_FDCWD.
[[nodiscard]] std::string LinkTarget(int directoryFd, const std::string& name);
