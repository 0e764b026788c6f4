#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CFileLock::CFileLock(const std::string& lockPath) {
    // Read access is enough for the lock, so a lock file made by another
    // user serves as well.
    m_fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_nError = errno;
        return;
    }
    // flock locks belong to the open file, so threads of one program that
    // open the lock file each exclude one another too.
    while (flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            m_nError = errno;
            close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

CFileLock::~CFileLock() {
    if (m_fd >= 0)
        close(m_fd); // closing the file releases its lock
}
