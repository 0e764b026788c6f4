// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarliestDateCheck.h"

#include "DateFields.h"
#include "DateKey.h"
#include "EarliestDate.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr long LAST_MONTH = 12;
constexpr long LAST_YEAR = 99; // the year has at most two digits
// The four-digit years that two digits stand for: 70-99 and 0-69.
constexpr long FIRST_FULL_YEAR = 1970;
constexpr long LAST_FULL_YEAR = 2069;

bool IsValid(const CDateFields& date) {
    // Reading may stop early and leave fields empty, so this must precede the dereferences below.
    if (!date.m_nMonth || !date.m_nDay || !date.m_nYear)
        return false;
    return *date.m_nMonth >= 1 && *date.m_nMonth <= LAST_MONTH && *date.m_nDay >= 1 &&
           *date.m_nDay <= LastDayOfMonth(*date.m_nMonth) && *date.m_nYear >= 0 &&
           *date.m_nYear <= LAST_YEAR;
}

std::string SlashForm(const CDateFields& date) {
    char slash[16];
    std::snprintf(slash, sizeof slash, "%i/%i/%i", static_cast<int>(*date.m_nMonth),
                  static_cast<int>(*date.m_nDay), static_cast<int>(*date.m_nYear));
    return slash;
}

// The date with its four-digit year written with the two digits that stand
// for it, when that is a year two digits hold.
std::optional<CDateFields> WithTwoDigitYear(CDateFields date) {
    if (!date.m_nYear || *date.m_nYear < FIRST_FULL_YEAR || *date.m_nYear > LAST_FULL_YEAR)
        return std::nullopt;
    *date.m_nYear %= 100;
    if (!IsValid(date))
        return std::nullopt;
    return date;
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
    return SlashForm(date);
}

std::optional<std::string> AcceptedEarliestDate(const std::string& text) {
    if (IsValidEarliestDate(text))
        return text;
    if (auto dashed = SlashFormOfDashDate(text))
        return dashed;
    for (const char separator : {'/', '-'}) {
        if (const auto date = WithTwoDigitYear(ReadDateFields(text, separator)))
            return SlashForm(*date);
    }
    return std::nullopt;
}

CCalendarDay LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr)
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<int> FutureEarliestYear(const std::string& earliest, const CCalendarDay& today) {
    // A message written today, as its stamp holds the day.
    CStamp stamp{};
    stamp[STAMP_YEAR] = static_cast<std::uint8_t>(today.m_nYear - FullYear(0));
    stamp[STAMP_MONTH] = static_cast<std::uint8_t>(today.m_nMonth);
    stamp[STAMP_DAY] = static_cast<std::uint8_t>(today.m_nDay);
    // Without a year, each message's own stands in, so an older one passes.
    const CEarliestDate date(earliest);
    if (!date.Year() || date.Admits(stamp))
        return std::nullopt;
    return date.Year();
}
