// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateKey.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns a stamp's year, month and day bytes into date keys, as text through AppendZeroPadded or as
// a number by plain arithmetic. Both forms take the year from FullYear, so a year byte spans 1970
// to 2225.
constexpr int FIRST_YEAR = 1970;

} // namespace

// The scan forms two keys per message and a group's opening a line text per
// message, so this stays clear of the formatted output's cost.
void AppendZeroPadded(std::string& text, int value, int width) {
    char digits[16];
    int count = 0;
    // Digits come out lowest first and are appended from the back; the body runs once even for 0,
    // so 0 at width 2 gives "00".
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    text.append(static_cast<std::size_t>(std::max(0, width - count)), '0');
    while (count > 0)
        text.push_back(digits[--count]);
}

int FullYear(std::uint8_t yearByte) {
    return FIRST_YEAR + yearByte;
}

int TwoDigitYear(std::uint8_t yearByte) {
    return FullYear(yearByte) % 100;
}

std::string FormatDateKey(const CStamp& stamp) {
    return FormatDateKey(FullYear(stamp[STAMP_YEAR]), stamp[STAMP_MONTH], stamp[STAMP_DAY]);
}

std::uint32_t DateKeyNumber(const CStamp& stamp) {
    return static_cast<std::uint32_t>(FullYear(stamp[STAMP_YEAR])) * 10000 +
           stamp[STAMP_MONTH] * 100U + stamp[STAMP_DAY];
}

bool HasTwoDigitMonthAndDay(const CStamp& stamp) {
    return stamp[STAMP_MONTH] < 100 && stamp[STAMP_DAY] < 100;
}

std::string FormatDateKey(int fullYear, int month, int day) {
    // The digit loop works only for values from 0 up, so negative numbers go through snprintf,
    // where three signed numbers of at most 11 characters each fit.
    if (fullYear < 0 || month < 0 || day < 0) {
        char key[3 * 12 + 1];
        std::snprintf(key, sizeof key, "%04i%02i%02i", fullYear, month, day);
        return key;
    }
    std::string key;
    AppendZeroPadded(key, fullYear, 4);
    AppendZeroPadded(key, month, 2);
    AppendZeroPadded(key, day, 2);
    return key;
}
