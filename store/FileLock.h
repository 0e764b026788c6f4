// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// The reason of the program's own when the lock stayed taken (beside the
// positive errno values and the file reasons of ReplaceFile.h).
inline constexpr int LOCK_TIMED_OUT = -3;

// An advisory, exclusive lock held on a lock file for the object's life:
// programs (and threads) that take the same lock file's lock run one after
// the other. The lock file is made when missing and stays in place, since
// removing it would let a second holder lock a new file while the first
// still holds the old one.
class CFileLock {
public:
    // Waits at most wait for the lock, so that a program that holds it and
    // never lets go cannot stop this one; Error() tells when it could not be
    // had.
    CFileLock(const std::string& lockPath, std::chrono::milliseconds wait);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // 0 while the lock is held; else LOCK_TIMED_OUT, or the errno of the
    // step that failed.
    [[nodiscard]] int Error() const { return m_nError; }

private:
    int m_fd = -1;
    int m_nError = 0;
};
