// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFile.h"

#include "MessageWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Takes over the open descriptor and the file of that name: the destructor closes the one and
// removes the other unless it was placed.
CTemporaryFile::CTemporaryFile(COutputDirectory directory, std::string name, int fd)
    : m_directory(std::move(directory)), m_name(std::move(name)), m_fd(fd) {}

CTemporaryFile::CTemporaryFile(CTemporaryFile&& other) noexcept
    : m_directory(other.m_directory), m_name(std::move(other.m_name)), m_fd(other.m_fd),
      m_bPlaced(other.m_bPlaced), m_nDevice(other.m_nDevice), m_nInode(other.m_nInode) {
    // The emptied object must neither close the descriptor nor remove the file, which now belong
    // to the new one.
    other.m_fd = -1;
    other.m_bPlaced = true;
}

CTemporaryFile::~CTemporaryFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    // An exception that left the destructor would end the program, so a failure to reach the
    // directory stops here.
    try {
        if (!m_bPlaced)
            ::unlinkat(m_directory.Fd(), m_name.c_str(), 0);
    } catch (const CExportError&) {
        // Its directory is gone or was replaced: nothing of it to remove.
    }
}

void CTemporaryFile::Close(const std::string& shown) {
    if (m_fd < 0)
        return; // let go of already
    // The device and inode are noted while the descriptor still stands for the file; Reopen
    // compares them with what it finds under the name.
    struct stat status {};
    if (::fstat(m_fd, &status) != 0)
        throw CExportError(WriteFailure(shown));
    m_nDevice = status.st_dev;
    m_nInode = status.st_ino;
    const int fd = m_fd;
    // Cleared before the close, so that the destructor does not close the same number again when
    // close reports a failure. That failure counts, as some file systems report a lost write only
    // here.
    m_fd = -1;
    if (::close(fd) != 0)
        throw CExportError(WriteFailure(shown));
}

// Needs an earlier Close, which records the identity tested here and leaves no descriptor to be
// overwritten.
void CTemporaryFile::Reopen(const std::string& shown) {
    const int fd =
        ::openat(m_directory.Fd(), m_name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw CExportError("cannot open the temporary file of " + shown +
                           " again: " + std::strerror(errno));
    struct stat status {};
    // Asks the opened descriptor, not the name, so the file that is checked is the very one
    // written to afterwards.
    if (::fstat(fd, &status) != 0 || status.st_dev != m_nDevice || status.st_ino != m_nInode) {
        ::close(fd);
        throw CExportError("the temporary file of " + shown +
                           " was replaced while the export wrote it");
    }
    m_fd = fd;
}

void CTemporaryFile::Write(std::string_view data, const std::string& shown) const {
    // write may take only part: of 100 bytes it may accept 60, and the next turn offers the other
    // 40. An interrupted call is repeated, while a result of 0 is a failure, or the loop might
    // never end.
    while (!data.empty()) {
        const ssize_t written = ::write(m_fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw CExportError(WriteFailure(shown));
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Works on the descriptor, so it has to come before Place or Close; a later Write would change the
// modification time again.
void CTemporaryFile::SetTime(long long seconds, const std::string& shown) const {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    if (::futimens(m_fd, times) != 0)
        throw CExportError("cannot set the time of " + shown + ": " + std::strerror(errno));
}

void CTemporaryFile::SetMode(mode_t mode, const std::string& shown) const {
    // fchmod sets the bits as given, without applying the umask.
    if (::fchmod(m_fd, mode) != 0)
        throw CExportError("cannot set the mode of " + shown + ": " + std::strerror(errno));
}

void CTemporaryFile::Place(const COutputDirectory& into, const std::string& name,
                           const std::string& shown) {
    // Closing first brings out a late write failure while the old file of that name is still
    // whole.
    Close(shown);
    into.CheckReplaceable(name);
    // Replaces the old file in one step, but only within one file system. Until it succeeds
    // m_bPlaced stays false, and the destructor removes the temporary file.
    if (::renameat(m_directory.Fd(), m_name.c_str(), into.Fd(), name.c_str()) != 0)
        throw CExportError(WriteFailure(shown));
    m_bPlaced = true;
}

void CTemporaryFile::PlaceNew(const COutputDirectory& into, const std::string& name,
                              const std::string& shown) {
    Close(shown);
    // When this throws, m_bPlaced is still false and the temporary file goes with the object.
    into.RenameNew(m_directory, m_name, name, shown);
    m_bPlaced = true;
}
