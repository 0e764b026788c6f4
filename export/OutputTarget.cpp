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
#include <optional>
#include <sys/stat.h>

namespace {

CTargetCheck Refusal(std::string reason) {
    return {CTargetCheck::EKind::Refused, std::move(reason), {}};
}

// note, when the output is a link: "OUT is a link to TARGET".
CTargetCheck ExistsAlready(const std::string& shown, const std::string& note) {
    // Skips the path and " is " at the start of the note, so that only "a link to TARGET" stands
    // in the brackets. That works only while shown is the path FollowLink built the note from.
    const std::string link = note.empty() ? "" : " (" + note.substr(shown.size() + 4) + ")";
    return {CTargetCheck::EKind::Exists,
            shown + " exists already" + link + "; give --force to write over it",
            {}};
}

// The directory part of a path and the name after it.
void Split(const std::string& path, std::string& directory, std::string& name) {
    const auto slash = path.rfind('/');
    // "a/b" gives "a" and "b", "b" gives "." and "b", "/b" gives "/" and "b"; "a/" gives "a" and
    // an empty name, which CheckFileOutput refuses.
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The output's own status, found false when nothing is there; the refusal
// when it cannot be looked at.
std::optional<CTargetCheck> StatusOf(const std::string& path, struct stat& status, bool& found) {
    // lstat looks at the link itself, so a link to nothing still counts as found and goes on to
    // FollowLink.
    found = ::lstat(path.c_str(), &status) == 0;
    if (found || errno == ENOENT)
        return std::nullopt;
    return Refusal("cannot look at " + path + ": " + std::strerror(errno));
}

// Follows the link the output is: its note "OUT is a link to TARGET", and the
// status of what it points to in status; the refusal when it cannot be
// followed.
std::optional<CTargetCheck> FollowLink(const std::string& path, struct stat& status,
                                       std::string& note) {
    note = path + " is a link to " + LinkTarget(AT_FDCWD, path);
    // stat overwrites the link's status with that of its target, so the callers' type tests after
    // this judge what the link points to.
    if (::stat(path.c_str(), &status) != 0)
        return Refusal(note + ", which cannot be followed: " + std::strerror(errno));
    return std::nullopt;
}

} // namespace

CTargetCheck CheckFileOutput(const std::string& path, bool replace) {
    CTargetCheck check{CTargetCheck::EKind::Ready, {}, {path, {}, {}, {}, path == "-"}};
    COutputTarget& target = check.m_target;
    // Only the bare "-" means standard output, and it returns before the file system is asked;
    // "./-" names a file.
    if (target.m_bStandardOutput)
        return check;
    struct stat status {};
    bool found = false;
    if (auto refused = StatusOf(path, status, found))
        return *refused;
    std::string file = path;
    if (found) {
        std::string described = path;
        if (S_ISLNK(status.st_mode)) {
            if (auto refused = FollowLink(path, status, target.m_strNote))
                return *refused;
            described = target.m_strNote + ", which";
            char resolved[PATH_MAX];
            // The directory and name split off below must be those of the file itself. With the
            // link's own, a rename onto that name would replace the link and leave its target as
            // it was.
            if (::realpath(path.c_str(), resolved) == nullptr)
                return Refusal(target.m_strNote +
                               ", which cannot be followed: " + std::strerror(errno));
            file = resolved;
        }
        if (S_ISDIR(status.st_mode))
            return Refusal(described + " is a directory");
        // The type is tested before replace, so that the user is not told to give --force for
        // something that --force would not write over either.
        if (!S_ISREG(status.st_mode))
            return Refusal(described + " is " + FileKind(status.st_mode) +
                           "; only a regular file is written over");
        if (!replace)
            return ExistsAlready(path, target.m_strNote);
    }
    Split(file, target.m_strDirectory, target.m_strName);
    // Comes up for a path where nothing was found, such as "new/" or an empty one; an existing
    // directory was refused above.
    if (target.m_strName.empty() || target.m_strName == "." || target.m_strName == "..")
        return Refusal("cannot write " + path + ": not the name of a file");
    return check;
}

// Unlike CheckFileOutput, this keeps the path as given for m_strDirectory even when it is a link,
// since opening a path below it follows the link anyway. m_strName stays empty.
CTargetCheck CheckDirectoryOutput(const std::string& path, bool replace) {
    CTargetCheck check{CTargetCheck::EKind::Ready, {}, {path, path, {}, {}, false}};
    COutputTarget& target = check.m_target;
    struct stat status {};
    bool found = false;
    if (auto refused = StatusOf(path, status, found))
        return *refused;
    if (!found)
        return check;
    std::string described = path;
    if (S_ISLNK(status.st_mode)) {
        if (auto refused = FollowLink(path, status, target.m_strNote))
            return *refused;
        described = target.m_strNote + ", which";
    }
    if (!S_ISDIR(status.st_mode))
        return Refusal(described + " is " + FileKind(status.st_mode) + ", not a directory");
    // With replace the contents do not matter, so the directory is not opened here.
    if (replace)
        return check;
    try {
        // An empty directory falls through to Ready. A CExportError thrown by this look becomes a
        // refusal, so the caller gets its answer in one form.
        if (COutputDirectory::Open(path, path, false).HoldsAnything())
            return ExistsAlready(path, target.m_strNote);
    } catch (const CExportError& error) {
        return Refusal(error.what());
    }
    return check;
}
