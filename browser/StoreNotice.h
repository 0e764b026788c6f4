// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <optional>
#include <string>

// What fills the browser's list area after a scan that listed nothing: a
// short word for the status bar and the whole text for the list area.
struct CStoreNotice {
    std::string m_strStatus;
    std::string m_strText;
};

// The notice a scan calls for, if any: only when nothing at all is listed,
// so that a directory that cannot be read never covers the lines of those
// that could (the status bar's skipped-files pane names it, SkippedPane.h).
// That is a first scan that was stopped (a stopped rebuild keeps the list
// as it was), or a scan whose listings named no message file at all: then
// every directory that could not be listed, with the system's reason, or
// else a store that holds no message file. firstBuild tells a stopped
// first scan from a stopped rebuild. Paths and reasons are given as the
// system gives them.
[[nodiscard]] std::optional<CStoreNotice>
StoreNoticeAfter(const CScanReport& report, const CScanSettings& settings, bool firstBuild);

// What the status bar's message pane says when no work runs after a scan:
// the notice's word, a stopped rebuild's, or "Ready".
[[nodiscard]] std::string IdleTextAfter(const CScanReport& report,
                                        const std::optional<CStoreNotice>& notice);

// "the File Cabinet directory", "the archive directory" or "the folder".
[[nodiscard]] const char* DirectoryRole(EStoreDirectoryKind kind);
