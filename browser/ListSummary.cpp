// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListSummary.h"

#include "BrowserTexts.h"
#include "CountText.h"

std::string ListSummaryText(std::size_t messages, std::size_t correspondents,
                            const CScanSettings& settings, const CCalendarDay& today) {
    std::string text = CountedText(messages, "message", "messages") + ", " +
                       CountedText(correspondents, "correspondent", "correspondents");
    // The earliest date always filters; the default lets nearly all through,
    // but the user set it and can change it.
    text += "; since " + settings.m_strEarliestDate;
    if (const auto year = FutureEarliestYear(settings.m_strEarliestDate, today)) {
        std::string future = FUTURE_EARLIEST_DATE;
        future.replace(future.find("%1"), 2, std::to_string(*year));
        text += future;
    }
    if (!settings.m_strSearch.empty())
        text += "; search: " + settings.m_strSearch;
    if (settings.m_bIncludeArchives)
        text += "; with archives";
    return text;
}
