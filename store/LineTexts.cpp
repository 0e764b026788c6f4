// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineTexts.h"

#include "DateKey.h"

#include <cstdio>

std::string SentToLineText(const std::string& name) {
    return "Mail sent to " + name + ":";
}

std::string FromLineText(const std::string& name) {
    return "Mail from " + name + ":";
}

std::string MessageLineText(const CStamp& stamp, std::string_view subject) {
    char date[3 * 12 + 4];
    std::snprintf(date, sizeof date, "%02i/%02i/%02i ", int{stamp[STAMP_MONTH]},
                  int{stamp[STAMP_DAY]}, TwoDigitYear(stamp[STAMP_YEAR]));
    std::string text = date;
    text += subject;
    return text;
}
