// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListSummary.h"

#include "CountText.h"

std::string ListSummaryText(std::size_t messages, std::size_t correspondents,
                            const CScanSettings& settings) {
    std::string text = CountedText(messages, "message", "messages") + ", " +
                       CountedText(correspondents, "correspondent", "correspondents");
    // The earliest date always filters; the default lets nearly all through,
    // but the user set it and can change it.
    text += "; since " + settings.m_strEarliestDate;
    if (!settings.m_strSearch.empty())
        text += "; search: " + settings.m_strSearch;
    if (settings.m_bIncludeArchives)
        text += "; with archives";
    return text;
}
