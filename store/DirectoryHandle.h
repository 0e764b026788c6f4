// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// An open directory, so that its files are opened by their names in it and
// the system does not walk the whole path again for each one. When the
// directory cannot be opened, Fd() is -1 and files are opened by their paths.
class CDirectoryHandle {
public:
    explicit CDirectoryHandle(const std::string& path);
    ~CDirectoryHandle();
    CDirectoryHandle(const CDirectoryHandle&) = delete;
    CDirectoryHandle& operator=(const CDirectoryHandle&) = delete;

    [[nodiscard]] int Fd() const { return m_fd; }

private:
    int m_fd;
};
