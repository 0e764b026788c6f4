// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkedFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// Opens a message file by path and checks the status of the open descriptor, not of the path,
// against what was seen earlier, so a name switched after the open cannot mislead the check.
// Refusals go through one helper, which closes a descriptor that was opened and hands back -1 in
// its place. SeenAsMarked makes the record that OpenMarkedFile later compares with.
CMarkedFile Faulty(IFileSystem& fs, int fd, EMarkedFault fault, int error) {
    if (fd >= 0)
        (void)fs.Close(fd);
    return {-1, {}, fault, error};
}

} // namespace

CMarkedFile OpenMarkedFile(IFileSystem& fs, const std::string& path, const CSeenFile& seen) {
    const int fd = fs.OpenRead(path);
    if (fd < 0)
        return Faulty(fs, fd, EMarkedFault::Unreadable, errno);
    const std::optional<CFileStatus> opened = fs.StatusOf(fd);
    // errno is copied into the argument before Faulty closes the file, so the close cannot
    // overwrite the reason.
    if (!opened)
        return Faulty(fs, fd, EMarkedFault::Unreadable, errno);
    if (!opened->IsRegularFile())
        return Faulty(fs, fd, EMarkedFault::NotAFile, 0);
    if (!seen.Matches(*opened))
        return Faulty(fs, fd, EMarkedFault::Changed, 0);
    return {fd, *opened, EMarkedFault::None, 0};
}

CSeenFile SeenAsMarked(const std::string& path, const CFileId& read) {
    struct stat status {};
    if (read == CFileId{} || ::stat(path.c_str(), &status) != 0)
        return {};
    const CFileStatus now = FileStatusOf(status);
    return now.m_id == read ? CSeenFile::Of(now) : CSeenFile{};
}

const char* MarkedFaultReason(EMarkedFault fault) {
    return fault == EMarkedFault::NotAFile
               ? "the message file's name now leads to something that is not a plain file"
               : "another program changed the message file meanwhile";
}
