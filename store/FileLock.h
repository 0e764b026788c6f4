#pragma once

#include <string>

// An advisory, exclusive lock held on a lock file for the object's life:
// programs (and threads) that take the same lock file's lock run one after
// the other. The lock file is made when missing and stays in place, since
// removing it would let a second holder lock a new file while the first
// still holds the old one.
class CFileLock {
public:
    // Waits until the lock is free; Error() tells when it could not be had.
    explicit CFileLock(const std::string& lockPath);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // 0 while the lock is held, else the errno of the step that failed.
    [[nodiscard]] int Error() const { return m_nError; }

private:
    int m_fd = -1;
    int m_nError = 0;
};
