// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include "FileKind.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// note, when the output is a link: "OUT is a link to TARGET".
std::string ExistsAlready(const std::string& shown, const std::string& note) {
    // The note has to begin with shown, as FollowLink writes it: skipping shown and the four
    // characters of " is " leaves "a link to TARGET".
    const std::string link = note.empty() ? "" : " (" + note.substr(shown.size() + 4) + ")";
    return shown + " exists already" + link + "; give --force to write over it";
}

// The directory part of a path and the name after it.
void Split(const std::string& path, std::string& directory, std::string& name) {
    const auto slash = path.rfind('/');
    // "a/b" gives "a" and "b", "/b" gives "/" and "b", and "b" gives "." and "b". "a/" leaves the
    // name empty, which CheckFileOutput refuses.
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The output's own status; false when nothing is there.
bool StatusOf(const std::string& path, struct stat& status) {
    // lstat looks at a link itself, so the callers can tell a link from what it points to and note
    // it.
    if (::lstat(path.c_str(), &status) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw CExportError("cannot look at " + path + ": " + std::strerror(errno));
}

// "OUT is a link to TARGET"; the status of what it points to in status.
std::string FollowLink(const std::string& path, struct stat& status) {
    // From here on status describes the target, no longer the link. A link to nothing makes stat
    // fail and is refused, instead of counting as output that is missing.
    const std::string link = path + " is a link to " + LinkTarget(AT_FDCWD, path);
    if (::stat(path.c_str(), &status) != 0)
        throw CExportError(link + ", which cannot be followed: " + std::strerror(errno));
    return link;
}

} // namespace

COutputTarget CheckFileOutput(const std::string& path, bool force) {
    COutputTarget target{path, {}, {}, {}, path == "-"};
    if (target.m_bStandardOutput)
        return target;
    struct stat status {};
    std::string file = path;
    if (StatusOf(path, status)) {
        std::string described = path;
        if (S_ISLNK(status.st_mode)) {
            target.m_strNote = FollowLink(path, status);
            described = target.m_strNote + ", which";
            // The directory and name are split from the resolved path, so that the temporary file
            // lies beside the real file and the rename replaces that file, not the link.
            char resolved[PATH_MAX];
            if (::realpath(path.c_str(), resolved) == nullptr)
                throw CExportError(target.m_strNote +
                                   ", which cannot be followed: " + std::strerror(errno));
            file = resolved;
        }
        // The kind is checked before force, so force permits writing over a regular file and
        // nothing else.
        if (S_ISDIR(status.st_mode))
            throw CExportError(described + " is a directory");
        if (!S_ISREG(status.st_mode))
            throw CExportError(described + " is " + FileKind(status.st_mode) +
                               "; only a regular file is written over");
        if (!force)
            throw CExportError(ExistsAlready(path, target.m_strNote));
    }
    Split(file, target.m_strDirectory, target.m_strName);
    // Catches what names no file although nothing stands there: an empty path, or "mail/" when
    // there is no mail.
    if (target.m_strName.empty() || target.m_strName == "." || target.m_strName == "..")
        throw CExportError("cannot write " + path + ": not the name of a file");
    return target;
}

COutputTarget CheckDirectoryOutput(const std::string& path, bool force) {
    COutputTarget target{path, path, {}, {}, false};
    struct stat status {};
    // Nothing is made here: a missing directory is left to whoever opens the target.
    if (!StatusOf(path, status))
        return target;
    std::string described = path;
    if (S_ISLNK(status.st_mode)) {
        target.m_strNote = FollowLink(path, status);
        described = target.m_strNote + ", which";
    }
    if (!S_ISDIR(status.st_mode))
        throw CExportError(described + " is " + FileKind(status.st_mode) + ", not a directory");
    // Opened without make, just for the listing, and closed again at the end of the condition.
    // With force the contents are not looked at.
    if (!force && COutputDirectory::Open(path, path, false).HoldsAnything())
        throw CExportError(ExistsAlready(path, target.m_strNote));
    return target;
}
