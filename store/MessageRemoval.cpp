// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageRemoval.h"

#include <cerrno>

CRemovalResult RemoveMessageFile(const std::string& path, IFileSystem& fs) {
    if (fs.Remove(path))
        return {};
    // Remove leaves its reason in errno, so errno is read before any other call can change it.
    if (errno == ENOENT)
        return {ERemovalOutcome::AlreadyGone, 0};
    return {ERemovalOutcome::Failed, errno};
}
