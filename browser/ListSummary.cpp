// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListSummary.h"

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
    return GroupedCount(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string GroupedCount(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

std::string ListSummaryText(std::size_t messages, std::size_t correspondents,
                            const CScanSettings& settings) {
    std::string text = Counted(messages, "message", "messages") + ", " +
                       Counted(correspondents, "correspondent", "correspondents");
    // The earliest date always filters; the default lets nearly all through,
    // but the user set it and can change it.
    text += "; since " + settings.m_strEarliestDate;
    if (!settings.m_strSearch.empty())
        text += "; search: " + settings.m_strSearch;
    if (settings.m_bIncludeArchives)
        text += "; with archives";
    return text;
}
