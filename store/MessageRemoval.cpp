// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageRemoval.h"

#include <cerrno>
#include <cstring>

namespace {

CRemovalResult AfterError(int error) {
    if (error == ENOENT)
        return {ERemovalOutcome::AlreadyGone, 0};
    return {ERemovalOutcome::Failed, error};
}

// A message file that is a symbolic link: its target is checked as it is
// opened, and the link itself goes.
CRemovalResult RemoveLinkedMessageFile(const std::string& path, const CSeenFile& seen,
                                       IFileSystem& fs) {
    const CMarkedFile file = OpenMarkedFile(fs, path, seen);
    if (file.m_fault == EMarkedFault::Unreadable)
        return AfterError(file.m_nError);
    if (file.m_fault != EMarkedFault::None)
        return {ERemovalOutcome::Failed, 0, file.m_fault};
    (void)fs.Close(file.m_fd);
    if (fs.Remove(path))
        return {};
    return AfterError(errno);
}

} // namespace

CRemovalResult RemoveMessageFile(const std::string& path, const CSeenFile& seen, IFileSystem& fs) {
    // Removing acts on the name, so the name itself is what is checked: a
    // plain file that is still the one the scan saw. Nothing is opened, so
    // nothing put in its place can hold the program up.
    const std::optional<CFileStatus> named = fs.Status(path);
    if (!named)
        return AfterError(errno);
    if (named->IsSymbolicLink())
        return RemoveLinkedMessageFile(path, seen, fs);
    if (!named->IsRegularFile())
        return {ERemovalOutcome::Failed, 0, EMarkedFault::NotAFile};
    if (!seen.Matches(*named))
        return {ERemovalOutcome::Failed, 0, EMarkedFault::Changed};
    if (fs.Remove(path))
        return {};
    return AfterError(errno);
}

std::string RemovalFailureReason(const CRemovalResult& result) {
    if (result.m_fault != EMarkedFault::None)
        return MarkedFaultReason(result.m_fault);
    return std::strerror(result.m_nError);
}
