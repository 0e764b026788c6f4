// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// The reason of the program's own when the lock stayed taken (beside the
// positive errno values and the file reasons of ReplaceFile.h).
inline constexpr int LOCK_TIMED_OUT = -3;

// Who holds a lock beside others: a writer alone, readers together. Only a
// writer makes the lock file; a reader finds none (ENOENT) before the first
// write.
enum class ELockKind { Exclusive, Shared };

// An advisory lock held on a lock file for the object's life: programs (and
// threads) that take the same lock file's lock exclusively run one after the
// other, and after those that take it shared. The lock file is made when
// missing and stays in place, since removing it would let a second holder
// lock a new file while the first still holds the old one. A symbolic link
// in its place is never followed (ELOOP): nothing is made where it leads.
class CFileLock {
public:
    // Waits at most wait for the lock, so that a program that holds it and
    // never lets go cannot stop this one; Error() tells when it could not be
    // had.
    CFileLock(const std::string& lockPath, std::chrono::milliseconds wait,
              ELockKind kind = ELockKind::Exclusive);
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
