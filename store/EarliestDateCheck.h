// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What the Earliest Message Date dialog accepts as the earliest date: month,
// day and year read from the whole text as "%i/%i/%i" (see DateFields.h),
// month 1 to 12, day 1 to the month's last day, year 0 to 99. February has
// 29 days in every year. Text after a valid year is allowed.
[[nodiscard]] bool IsValidEarliestDate(const std::string& text);

// The last day of a month: 30 for April, June, September and November, 29
// for February, 31 for any other number.
[[nodiscard]] int LastDayOfMonth(long month);

// A date typed with dashes ("3-15-95") that is valid by the same rule,
// written as the dialog keeps it: "%i/%i/%i" in plain decimal ("3/15/95").
// Nothing when the text read with dashes is not a valid date.
[[nodiscard]] std::optional<std::string> SlashFormOfDashDate(const std::string& text);

// The date a typed text stands for, as the dialog keeps it: a valid date as
// it stands, a valid dash date in its slash form, a date whose year is
// written with four digits from 1970 to 2069 ("1/1/1999", "1-1-2005") in the
// slash form with the two-digit year ("1/1/99", "1/1/5"), nothing for
// anything else: two digits cannot hold another year.
[[nodiscard]] std::optional<std::string> AcceptedEarliestDate(const std::string& text);

// A day of the calendar, with its full year.
struct CCalendarDay {
    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
};

// Today by the local clock.
[[nodiscard]] CCalendarDay LocalToday();

// The full year of the earliest date when, read as the scan reads it (a
// two-digit year from 0 to 69 is 2000 to 2069), it lies after today, so
// that even a message written today is left out; nothing otherwise.
[[nodiscard]] std::optional<int> FutureEarliestYear(const std::string& earliest,
                                                    const CCalendarDay& today);
