// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a taken lock is tried again: short beside the wait, long beside
// the time a writer holds the lock.
constexpr std::chrono::milliseconds RETRY_EVERY{5};

} // namespace

CFileLock::CFileLock(const std::string& lockPath, std::chrono::milliseconds wait, ELockKind kind) {
    // Read access is enough for the lock, so a lock file made by another
    // user serves as well.
    const int create = kind == ELockKind::Exclusive ? O_CREAT : 0;
    m_fd = open(lockPath.c_str(),
                O_RDONLY | create | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_nError = errno;
        return;
    }
    // flock locks belong to the open file, so threads of one program that
    // open the lock file each exclude one another too.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const int operation = kind == ELockKind::Shared ? LOCK_SH : LOCK_EX;
    while (flock(m_fd, operation | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            m_nError = errno;
        else if (std::chrono::steady_clock::now() >= deadline)
            m_nError = LOCK_TIMED_OUT;
        if (m_nError != 0) {
            close(m_fd);
            m_fd = -1;
            return;
        }
        std::this_thread::sleep_for(RETRY_EVERY);
    }
}

CFileLock::~CFileLock() {
    if (m_fd >= 0)
        close(m_fd); // closing the file releases its lock
}
