// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarliestDate.h"

#include "DateFields.h"
#include "DateKey.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int TWO_DIGIT_YEAR_PIVOT = 70; // 70-99 mean 19xx, 0-69 mean 20xx
constexpr long LAST_FULL_YEAR = 9999;    // keys hold four-digit years

// Below this, month and day take two digits in a date key, so that keys of
// such days are of one width and order as their numbers do.
constexpr int TWO_DIGIT_FIELD_END = 100;

int EarliestFullYear(long year) {
    if (year >= 0 && year < TWO_DIGIT_YEAR_PIVOT)
        return static_cast<int>(2000 + year);
    if (year >= TWO_DIGIT_YEAR_PIVOT && year < 100)
        return static_cast<int>(1900 + year);
    return static_cast<int>(std::clamp(year, 0L, LAST_FULL_YEAR));
}

} // namespace

CEarliestDate::CEarliestDate(const std::string& text) {
    const CDateFields fields = ReadDateFields(text, '/');
    if (fields.m_nMonth)
        m_month = static_cast<std::uint8_t>(*fields.m_nMonth);
    if (fields.m_nDay)
        m_day = static_cast<std::uint8_t>(*fields.m_nDay);
    if (fields.m_nYear)
        m_year = EarliestFullYear(*fields.m_nYear);
}

bool CEarliestDate::Admits(const CStamp& stamp) const {
    const int month = stamp[STAMP_MONTH];
    const int day = stamp[STAMP_DAY];
    const int year = FullYear(stamp[STAMP_YEAR]);
    const int earliestMonth = m_month.value_or(month);
    const int earliestDay = m_day.value_or(day);
    const int earliestYear = m_year.value_or(year);
    // Both years take four digits. A month or day of 100 or more (a damaged
    // stamp, or such an earliest date) makes its key longer, and then only
    // the keys themselves tell the order.
    if (std::max({month, day, earliestMonth, earliestDay}) < TWO_DIGIT_FIELD_END)
        return std::tie(year, month, day) >= std::tie(earliestYear, earliestMonth, earliestDay);
    return FormatDateKey(year, month, day) >=
           FormatDateKey(earliestYear, earliestMonth, earliestDay);
}
