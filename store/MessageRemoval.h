// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"
#include "MarkedFile.h"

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
    int m_nError = 0; // the errno of the step that failed, else 0
    // Failed because the file is not the one the scan saw (Changed) or no
    // plain file (NotAFile); else None.
    EMarkedFault m_fault = EMarkedFault::None;

    // Removed or already gone: the message file is no longer there.
    [[nodiscard]] bool Gone() const { return m_outcome != ERemovalOutcome::Failed; }
};

// Delete's removal of one message file, seen as the scan saw it: its name is
// removed only while it leads to a plain file that is still that file,
// unchanged (opened without waiting, so that a FIFO in its place never
// blocks); else it is left as it is and the removal fails.
[[nodiscard]] CRemovalResult RemoveMessageFile(const std::string& path, const CSeenFile& seen,
                                               IFileSystem& fs);

// Why a removal failed, in words: the store's own reason or the system's.
[[nodiscard]] std::string RemovalFailureReason(const CRemovalResult& result);
