// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFile.h"

#include "MessageWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CTemporaryFile::CTemporaryFile(COutputDirectory directory, std::string name, int fd)
    : m_directory(std::move(directory)), m_name(std::move(name)), m_fd(fd) {}

CTemporaryFile::CTemporaryFile(CTemporaryFile&& other) noexcept
    : m_directory(other.m_directory), m_name(std::move(other.m_name)), m_fd(other.m_fd),
      m_bPlaced(other.m_bPlaced) {
    other.m_fd = -1;
    other.m_bPlaced = true;
}

CTemporaryFile::~CTemporaryFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_bPlaced)
        ::unlinkat(m_directory.Fd(), m_name.c_str(), 0);
}

void CTemporaryFile::Write(std::string_view data, const std::string& shown) const {
    while (!data.empty()) {
        const ssize_t written = ::write(m_fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw CExportError(WriteFailure(shown));
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void CTemporaryFile::SetTime(long long seconds, const std::string& shown) const {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    if (::futimens(m_fd, times) != 0)
        throw CExportError("cannot set the time of " + shown + ": " + std::strerror(errno));
}

void CTemporaryFile::SetMode(mode_t mode, const std::string& shown) const {
    if (::fchmod(m_fd, mode) != 0)
        throw CExportError("cannot set the mode of " + shown + ": " + std::strerror(errno));
}

void CTemporaryFile::Place(const COutputDirectory& into, const std::string& name,
                           const std::string& shown) {
    Close(shown);
    into.CheckReplaceable(name);
    if (::renameat(m_directory.Fd(), m_name.c_str(), into.Fd(), name.c_str()) != 0)
        throw CExportError(WriteFailure(shown));
    m_bPlaced = true;
}

void CTemporaryFile::PlaceNew(const COutputDirectory& into, const std::string& name,
                              const std::string& shown) {
    Close(shown);
    into.RenameNew(m_directory, m_name, name, shown);
    m_bPlaced = true;
}

void CTemporaryFile::Close(const std::string& shown) {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
        throw CExportError(WriteFailure(shown));
}
