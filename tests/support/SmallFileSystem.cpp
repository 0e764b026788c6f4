// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/mount.h>

namespace fs = std::filesystem;

// Mounts a size-limited tmpfs on a new directory and takes both away again. A failed mount does
// not throw: the plain directory stays and the reason is kept.
CSmallFileSystem::CSmallFileSystem(std::size_t bytes) {
    std::string pattern = (fs::temp_directory_path() / "quorvine-small-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    m_path = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    m_bMounted = ::mount("quorvine-small", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         options.c_str()) == 0;
    if (!m_bMounted)
        m_strReason = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
}

CSmallFileSystem::~CSmallFileSystem() {
    // Detaching works even while files are open, and must come first because a mount point cannot
    // be removed.
    if (m_bMounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove(m_path, ignored);
}
