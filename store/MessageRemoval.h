// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"

#include <string>

enum class ERemovalOutcome {
    // The message file was removed.
    Removed,
    // There was no file of that name (another program removed it): what
    // Delete wanted holds all the same.
    AlreadyGone,
    // The file is still there.
    Failed,
};

struct [[nodiscard]] CRemovalResult {
    ERemovalOutcome m_outcome = ERemovalOutcome::Removed;
    int m_nError = 0; // the errno of the removal that failed, else 0

    // Removed or already gone: the message file is no longer there.
    [[nodiscard]] bool Gone() const { return m_outcome != ERemovalOutcome::Failed; }
};

// Delete's removal of one message file.
[[nodiscard]] CRemovalResult RemoveMessageFile(const std::string& path, IFileSystem& fs);
