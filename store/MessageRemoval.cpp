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

} // namespace

CRemovalResult RemoveMessageFile(const std::string& path, const CSeenFile& seen, IFileSystem& fs) {
    const CMarkedFile file = OpenMarkedFile(fs, path, seen);
    if (file.m_fault == EMarkedFault::Unreadable)
        return AfterError(file.m_nError);
    if (file.m_fault != EMarkedFault::None)
        return {ERemovalOutcome::Failed, 0, file.m_fault};
    const std::optional<CFileStatus> named = fs.Status(path);
    const int error = errno;
    (void)fs.Close(file.m_fd);
    if (!named)
        return AfterError(error);
    // The name must still lead to the file checked; a symbolic link's
    // target was checked as it was opened, and the link itself goes.
    if (!named->IsSymbolicLink() && named->m_id != file.m_opened.m_id)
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
