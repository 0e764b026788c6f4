// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreNotice.h"

#include "BrowserTexts.h"
#include "StatusTexts.h"

#include <cstddef>

namespace {

// At most this many unreadable directories are named one by one.
constexpr std::size_t NAMED_DIRECTORIES = 5;

// An empty path stands for the current directory; "." keeps the sentence around it readable.
std::string Shown(const std::string& path) {
    return path.empty() ? std::string(".") : path;
}

std::string UnreadableText(const CScanReport& report) {
    std::string text = STORE_UNREADABLE_TEXT;
    // Stops at the end of the list or after NAMED_DIRECTORIES, whichever comes first: of 7
    // directories 5 are named, and the line after the loop says "and 2 more".
    for (std::size_t i = 0; i < report.m_unreadable.size() && i < NAMED_DIRECTORIES; ++i) {
        const CUnreadableDirectory& directory = report.m_unreadable[i];
        text += "\n  " + std::string(DirectoryRole(directory.m_kind)) + " " +
                Shown(directory.m_strPath) + ": " + directory.m_strReason;
    }
    if (report.m_unreadable.size() > NAMED_DIRECTORIES)
        text +=
            "\n  and " + std::to_string(report.m_unreadable.size() - NAMED_DIRECTORIES) + " more";
    return text + "\n" + CHECK_DIRECTORIES_TEXT;
}

std::string EmptyText(const CScanSettings& settings) {
    std::string text = "The File Cabinet directory " + Shown(settings.m_strFileCabinetDir) + " " +
                       STORE_EMPTY_TEXT;
    // The archive directory is mentioned only when the settings include archives in the scan.
    if (settings.m_bIncludeArchives)
        text += "\nNor does the archive directory " + Shown(settings.m_strArchiveDir) + ".";
    return text + "\n" + CHECK_DIRECTORIES_TEXT;
}

} // namespace

std::optional<CStoreNotice> StoreNoticeAfter(const CScanReport& report,
                                             const CScanSettings& settings, bool firstBuild) {
    // This comes before the counts, because a scan that was cut short cannot show that the store
    // is empty. A stopped rebuild gets no notice even when it found no files.
    if (report.m_bStopped) {
        if (firstBuild)
            return CStoreNotice{SCAN_STOPPED_STATUS, SCAN_STOPPED_EMPTY_TEXT};
        return std::nullopt;
    }
    // A single message file is enough to drop the notice, however many directories were
    // unreadable.
    if (report.m_nMessageFiles > 0)
        return std::nullopt;
    // Unreadable directories go before the empty case: what could not be listed may hold messages,
    // so the store must not be called empty.
    if (!report.m_unreadable.empty())
        return CStoreNotice{STORE_UNREADABLE_STATUS, UnreadableText(report)};
    return CStoreNotice{STORE_EMPTY_STATUS, EmptyText(settings)};
}

std::string IdleTextAfter(const CScanReport& report, const std::optional<CStoreNotice>& notice) {
    if (notice)
        return notice->m_strStatus;
    // For a notice from StoreNoticeAfter on the same report, a stopped scan gets this far only as
    // a rebuild, since a stopped first scan has a notice.
    return report.m_bStopped ? SCAN_STOPPED_KEPT_STATUS : IDLE_MESSAGE;
}

const char* DirectoryRole(EStoreDirectoryKind kind) {
    switch (kind) {
    case EStoreDirectoryKind::FileCabinet:
        return ROLE_FILE_CABINET;
    case EStoreDirectoryKind::Archive:
        return ROLE_ARCHIVE;
    // Leaves the switch for the return below it, so a value outside the named kinds is called a
    // folder as well.
    case EStoreDirectoryKind::Folder:
        break;
    }
    return ROLE_FOLDER;
}
