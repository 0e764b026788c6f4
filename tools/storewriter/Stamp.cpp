// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stamp.h"

#include "StoreWriterError.h"

#include <string>

namespace storewriter {

namespace {

// Builds stamps from calendar values and turns them into their six bytes. At and Bytes share one
// range check for the year, which is stored as an offset in a single byte.
void Check(int value, int lowest, int highest, const char* what) {
    if (value < lowest || value > highest)
        throw StoreWriterError(std::string(what) + " " + std::to_string(value) + " is not in " +
                               std::to_string(lowest) + ".." + std::to_string(highest));
}

constexpr int FIRST_YEAR = 1970;
// The offset must fit a byte, so the last year is 1970 + 255 = 2225.
constexpr int LAST_YEAR = FIRST_YEAR + 255;

} // namespace

Stamp Stamp::At(int year, int month, int day, int hour, int minute) {
    Check(year, FIRST_YEAR, LAST_YEAR, "year");
    Check(month, 1, 12, "month");
    Check(day, 1, 31, "day");
    Check(hour, 0, 23, "hour");
    Check(minute, 0, 59, "minute");
    Stamp stamp;
    stamp.year = year;
    stamp.month = static_cast<std::uint8_t>(month);
    stamp.day = static_cast<std::uint8_t>(day);
    stamp.hour = static_cast<std::uint8_t>(hour);
    stamp.minute = static_cast<std::uint8_t>(minute);
    return stamp;
}

std::array<std::uint8_t, 6> Stamp::Bytes() const {
    std::uint8_t yearValue = 0;
    // A raw year byte is written as it is, without the range check.
    if (yearByte) {
        yearValue = *yearByte;
    } else {
        // The fields are public, so `year` may not have come through At; 1995 gives 1995 - 1970 =
        // 25.
        Check(year, FIRST_YEAR, LAST_YEAR, "year");
        yearValue = static_cast<std::uint8_t>(year - FIRST_YEAR);
    }
    return {byte0, minute, hour, day, month, yearValue};
}

} // namespace storewriter
