/*
 * Wraps the system's file calls so that each failure becomes a CExportError with the path and the
 * reason. Nothing is kept between calls; writing under one name and renaming afterwards is up to
 * the caller.
 */
#include "OutputFiles.h"

#include "MessageWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

void WriteWholeFile(const std::string& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw CExportError(WriteFailure(path));
    // One write may take only part of the data, so what was taken is cut off the front until
    // nothing is left. Empty data still leaves an empty file.
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        // Interrupted by a signal before anything was written: the same piece is tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // The close may change errno, and the message needs the reason of the failed write.
            const int reason = errno;
            ::close(fd);
            errno = reason;
            throw CExportError(WriteFailure(path));
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a failed write only at the close.
    if (::close(fd) != 0)
        throw CExportError(WriteFailure(path));
}

void RenameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw CExportError(WriteFailure(to));
}

void MakeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A directory that exists already sets no error, so repeated calls do no harm.
    if (error)
        throw CExportError("cannot make the directory " + path + ": " + error.message());
}

void SetModificationTime(const std::string& path, long long seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw CExportError("cannot set the time of " + path + ": " + std::strerror(errno));
}
