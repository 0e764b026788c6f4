/*
 * Decides whether an output path may be used and words the failures of system calls. CheckOutput
 * accepts by returning and refuses by throwing. WriteFailure reads errno, so it must run before
 * another call can change that.
 */
#include "MessageWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

void CheckOutput(const std::string& path, bool force, bool wantDirectory) {
    std::error_code error;
    // Links are not followed: a link to a directory counts as "not a directory", and a dangling
    // link counts as existing.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return;
    const bool isDirectory = fs::is_directory(status);
    if (isDirectory != wantDirectory)
        throw CExportError(path + " is " + (isDirectory ? "a directory" : "not a directory"));
    if (isDirectory && fs::is_empty(path, error) && !error)
        return;
    if (!force)
        throw CExportError(path + " exists already; give --force to write over it");
}

std::string WriteFailure(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}
