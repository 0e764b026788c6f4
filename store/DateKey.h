// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageStamp.h"

#include <cstdint>
#include <string>

// Full year of a stamp's year byte (years counted from 1970).
[[nodiscard]] int FullYear(std::uint8_t yearByte);

// Two-digit year as the user sees it: 1970 + byte, last two digits.
[[nodiscard]] int TwoDigitYear(std::uint8_t yearByte);

// FormatDateKey: "%04i%02i%02i" of full year, month and day. Keys compare as
// plain bytes and order by day; all messages of one day have equal keys.
[[nodiscard]] std::string FormatDateKey(const CStamp& stamp);

// The key as the number year * 10000 + month * 100 + day: it orders as
// FormatDateKey's text while the month and the day are below 100, as in
// every sound stamp, and is formed without a string.
[[nodiscard]] std::uint32_t DateKeyNumber(const CStamp& stamp);
// Whether DateKeyNumber orders this stamp as FormatDateKey does.
[[nodiscard]] bool HasTwoDigitMonthAndDay(const CStamp& stamp);

// Appends a non-negative value as "%0*i" with this width would.
void AppendZeroPadded(std::string& text, int value, int width);

// The same key for a day given by its numbers (the earliest date's key).
[[nodiscard]] std::string FormatDateKey(int fullYear, int month, int day);
