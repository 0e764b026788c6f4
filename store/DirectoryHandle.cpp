// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryHandle.h"

#include <fcntl.h>
#include <unistd.h>

// Holds a directory open for the object's lifetime; an empty path stands for the current
// directory.
CDirectoryHandle::CDirectoryHandle(const std::string& path)
    : m_fd(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

CDirectoryHandle::~CDirectoryHandle() {
    if (m_fd >= 0)
        ::close(m_fd);
}
