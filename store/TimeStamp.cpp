// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeStamp.h"

#include "DateKey.h"

#include <cstdio>

// Turns the stamp's numeric fields into one display line, moving the 24-hour value to the 12-hour
// clock: hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 01 PM.
std::string FormatTimeStamp(const CStamp& stamp) {
    const int hour = stamp[STAMP_HOUR];
    const bool pm = hour >= 12;
    int shown = pm ? hour - 12 : hour;
    if (shown == 0)
        shown = 12;

    // Room for every byte value: "255/255/99 243:255 PM" and its zero.
    char text[32];
    std::snprintf(text, sizeof text,
                  pm ? "%02i/%02i/%02i %02i:%02i PM" : "%02i/%02i/%02i %02i:%02i AM",
                  static_cast<int>(stamp[STAMP_MONTH]), static_cast<int>(stamp[STAMP_DAY]),
                  TwoDigitYear(stamp[STAMP_YEAR]), shown, static_cast<int>(stamp[STAMP_MINUTE]));
    return text;
}
