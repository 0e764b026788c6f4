// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeftOutText.h"

#include "CommandTexts.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <vector>

// Builds the closing remark on filtered messages: one group per filter with a count above zero, in
// the order date, search, archive, then joined between a fixed head and tail. The search text is
// Windows-1252 and has to become UTF-8 before VisibleText.
std::string LeftOutText(const CLeftOutCounts& counts, const CScanSettings& settings) {
    std::vector<std::string> groups;
    if (counts.m_nDate > 0)
        groups.push_back(std::to_string(counts.m_nDate) + LEFT_OUT_DATE +
                         VisibleText(settings.m_strEarliestDate) + LEFT_OUT_DATE_HINT);
    if (counts.m_nSearch > 0)
        groups.push_back(std::to_string(counts.m_nSearch) + LEFT_OUT_SEARCH + "\"" +
                         VisibleText(Win1252ToUtf8(settings.m_strSearch)) + "\"" +
                         LEFT_OUT_SEARCH_HINT);
    if (counts.m_nArchive > 0)
        groups.push_back(std::to_string(counts.m_nArchive) + LEFT_OUT_ARCHIVE);
    if (groups.empty())
        return {};
    std::string text = LEFT_OUT_HEAD;
    // The comma goes before each group but the first.
    for (std::size_t i = 0; i < groups.size(); ++i)
        text += (i == 0 ? "" : ", ") + groups[i];
    return text + LEFT_OUT_ALL;
}
