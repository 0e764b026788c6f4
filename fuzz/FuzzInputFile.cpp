// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// Holds one path for the life of the object. The constructor builds it from the target and the
// process id, so that fuzzers running side by side do not share a file; Write fills it anew for
// each input and the destructor unlinks it.
CFuzzInputFile::CFuzzInputFile(std::string target) : m_strTarget(std::move(target)) {
    std::error_code error;
    std::filesystem::path dir = "/dev/shm";
    if (!std::filesystem::is_directory(dir, error))
        dir = std::filesystem::temp_directory_path();
    m_strPath = (dir / (m_strTarget + "-" + std::to_string(::getpid()) + ".plx")).string();
}

CFuzzInputFile::~CFuzzInputFile() {
    ::unlink(m_strPath.c_str());
}

const std::string& CFuzzInputFile::Write(const std::uint8_t* data, std::size_t size) const {
    // O_TRUNC drops the previous input, whose tail would otherwise remain behind a shorter one.
    const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        Fail(m_strTarget, "cannot create the input file");
    std::size_t written = 0;
    while (written < size) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0)
            Fail(m_strTarget, "cannot write the input file");
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return m_strPath;
}

void CFuzzInputFile::Fail(const std::string& target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target.c_str(), what);
    std::abort();
}
