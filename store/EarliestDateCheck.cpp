// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarliestDateCheck.h"

#include "DateFields.h"

#include <cstdio>

namespace {

// Checks a typed date and rewrites its dash form. Both readings pass the same IsValid, and
// AcceptedEarliestDate tries slashes first, so "3/15/95" comes back unchanged and "3-15-95" as
// "3/15/95".
constexpr long LAST_MONTH = 12;
constexpr long LAST_YEAR = 99; // the year has at most two digits

bool IsValid(const CDateFields& date) {
    // Reading may stop early and leave fields empty, so this must precede the dereferences below.
    if (!date.m_nMonth || !date.m_nDay || !date.m_nYear)
        return false;
    return *date.m_nMonth >= 1 && *date.m_nMonth <= LAST_MONTH && *date.m_nDay >= 1 &&
           *date.m_nDay <= LastDayOfMonth(*date.m_nMonth) && *date.m_nYear >= 0 &&
           *date.m_nYear <= LAST_YEAR;
}

} // namespace

int LastDayOfMonth(long month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return 29;
    default:
        return 31;
    }
}

bool IsValidEarliestDate(const std::string& text) {
    return IsValid(ReadDateFields(text, '/'));
}

std::optional<std::string> SlashFormOfDashDate(const std::string& text) {
    const CDateFields date = ReadDateFields(text, '-');
    if (!IsValid(date))
        return std::nullopt;
    // IsValid has held each number to at most two digits, so the longest text, such as "12/31/99",
    // takes 9 bytes with its terminator.
    char slash[16];
    std::snprintf(slash, sizeof slash, "%i/%i/%i", static_cast<int>(*date.m_nMonth),
                  static_cast<int>(*date.m_nDay), static_cast<int>(*date.m_nYear));
    return std::string(slash);
}

std::optional<std::string> AcceptedEarliestDate(const std::string& text) {
    if (IsValidEarliestDate(text))
        return text;
    return SlashFormOfDashDate(text);
}
