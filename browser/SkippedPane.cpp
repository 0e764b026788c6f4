// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkippedPane.h"

#include "BrowserTexts.h"
#include "CountText.h"
#include "OutsideText.h"
#include "StoreNotice.h"

#include <algorithm>

namespace {

// The result is empty only when both counts are zero, and SkippedPaneOf relies on that to tell
// that there is nothing to report.
std::string Summary(std::size_t directories, std::size_t files) {
    std::string text;
    if (directories > 0)
        text = CountedText(directories, PANE_DIRECTORY_NOT_READ, PANE_DIRECTORIES_NOT_READ);
    if (files > 0) {
        // The comma belongs between the two parts only, so files without unreadable directories
        // start the text directly.
        if (!text.empty())
            text += ", ";
        text += CountedText(files, PANE_FILE_SKIPPED, PANE_FILES_SKIPPED);
    }
    return text;
}

// The intro, then a line per item up to listed, then how many more; each
// line ends in a line break.
template <typename TItem, typename TLine>
std::string Listed(const char* intro, const std::vector<TItem>& items, std::size_t listed,
                   TLine line) {
    std::string text = std::string(intro) + "\n";
    // With 25 items and a limit of 20, 20 lines are written and the last line counts the remaining
    // 5. At exactly 20 items that last line is left out.
    const std::size_t shown = std::min(items.size(), listed);
    for (std::size_t i = 0; i < shown; ++i)
        text += "  " + line(items[i]) + "\n";
    if (items.size() > shown) {
        std::string more = PANE_MORE;
        // PANE_MORE has to contain "%1": if find came back with npos, replace would throw
        // std::out_of_range.
        more.replace(more.find("%1"), 2, GroupedCount(items.size() - shown));
        text += "  " + more + "\n";
    }
    return text;
}

std::string DirectoryLine(const CUnreadableDirectory& directory) {
    const std::string& path = directory.m_strPath;
    // An empty path means the current directory and is shown as ".", so that the line does not
    // lack a name.
    return std::string(DirectoryRole(directory.m_kind)) + " " +
           ShownAsIs(path.empty() ? "." : path) + ": " + directory.m_strReason;
}

std::string FileLine(const CSkippedFile& file) {
    return ShownAsIs(file.m_strPath) + ": " + file.m_strReason;
}

} // namespace

CSkippedPane SkippedPaneOf(const std::vector<CUnreadableDirectory>& unreadable,
                           const std::vector<CSkippedFile>& skipped) {
    CSkippedPane pane;
    pane.m_strText = Summary(unreadable.size(), skipped.size());
    // Returning here keeps the details empty too; further down PANE_HINT is added whatever the
    // lists hold.
    if (pane.m_strText.empty())
        return pane;
    if (!unreadable.empty()) {
        // Each section ends in an empty line, which sets it apart from the next section or from
        // the closing hint.
        pane.m_strDetails +=
            Listed(PANE_DIRECTORIES_INTRO, unreadable, PANE_LISTED_DIRECTORIES, DirectoryLine) +
            CHECK_DIRECTORIES_TEXT + "\n\n";
    }
    if (!skipped.empty())
        pane.m_strDetails += Listed(PANE_FILES_INTRO, skipped, PANE_LISTED_FILES, FileLine) + "\n";
    pane.m_strDetails += PANE_HINT;
    return pane;
}
