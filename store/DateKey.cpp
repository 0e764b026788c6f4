// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateKey.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FIRST_YEAR = 1970;

// Appends value as "%0*i" would with the given width; the scan forms two keys
// per message, so this stays clear of the formatted output's cost.
void AppendNumber(std::string& key, int value, int width) {
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    key.append(static_cast<std::size_t>(std::max(0, width - count)), '0');
    while (count > 0)
        key.push_back(digits[--count]);
}

} // namespace

int FullYear(std::uint8_t yearByte) {
    return FIRST_YEAR + yearByte;
}

int TwoDigitYear(std::uint8_t yearByte) {
    return FullYear(yearByte) % 100;
}

std::string FormatDateKey(const CStamp& stamp) {
    return FormatDateKey(FullYear(stamp[STAMP_YEAR]), stamp[STAMP_MONTH], stamp[STAMP_DAY]);
}

std::string FormatDateKey(int fullYear, int month, int day) {
    if (fullYear < 0 || month < 0 || day < 0) {
        char key[3 * 12 + 1];
        std::snprintf(key, sizeof key, "%04i%02i%02i", fullYear, month, day);
        return key;
    }
    std::string key;
    AppendNumber(key, fullYear, 4);
    AppendNumber(key, month, 2);
    AppendNumber(key, day, 2);
    return key;
}
