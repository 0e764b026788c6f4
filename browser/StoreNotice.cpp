#include "StoreNotice.h"

#include "BrowserTexts.h"

#include <cstddef>

namespace {

// At most this many unreadable directories are named one by one.
constexpr std::size_t NAMED_DIRECTORIES = 5;

std::string Shown(const std::string& path) {
    return path.empty() ? std::string(".") : path;
}

std::string Role(const std::string& path, const CScanSettings& settings) {
    if (path == settings.fileCabinetDir)
        return "File Cabinet directory ";
    if (settings.includeArchives && path == settings.archiveDir)
        return "archive directory ";
    return "folder ";
}

std::string UnreadableText(const CScanReport& report, const CScanSettings& settings) {
    std::string text = STORE_UNREADABLE_TEXT;
    for (std::size_t i = 0; i < report.unreadable.size() && i < NAMED_DIRECTORIES; ++i) {
        const CUnreadableDirectory& directory = report.unreadable[i];
        text += "\n  the " + Role(directory.path, settings) + Shown(directory.path) + ": " +
                directory.reason;
    }
    if (report.unreadable.size() > NAMED_DIRECTORIES)
        text += "\n  and " + std::to_string(report.unreadable.size() - NAMED_DIRECTORIES) + " more";
    return text + "\n" + CHECK_DIRECTORIES_TEXT;
}

std::string EmptyText(const CScanSettings& settings) {
    std::string text =
        "The File Cabinet directory " + Shown(settings.fileCabinetDir) + " " + STORE_EMPTY_TEXT;
    if (settings.includeArchives)
        text += "\nNor does the archive directory " + Shown(settings.archiveDir) + ".";
    return text + "\n" + CHECK_DIRECTORIES_TEXT;
}

} // namespace

std::optional<CStoreNotice> StoreNoticeAfter(const CScanReport& report,
                                             const CScanSettings& settings, bool firstBuild) {
    if (report.stopped)
        return CStoreNotice{SCAN_STOPPED_STATUS,
                            firstBuild ? SCAN_STOPPED_EMPTY_TEXT : SCAN_STOPPED_KEPT_TEXT};
    if (!report.unreadable.empty())
        return CStoreNotice{STORE_UNREADABLE_STATUS, UnreadableText(report, settings)};
    if (report.messageFiles == 0)
        return CStoreNotice{STORE_EMPTY_STATUS, EmptyText(settings)};
    return std::nullopt;
}
