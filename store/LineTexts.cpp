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

std::string MessageLineText(const CMessageHeader& header) {
    char date[3 * 12 + 4];
    std::snprintf(date, sizeof date, "%02i/%02i/%02i ", int{header.m_stamp[STAMP_MONTH]},
                  int{header.m_stamp[STAMP_DAY]}, TwoDigitYear(header.m_stamp[STAMP_YEAR]));
    return date + header.m_strSubject;
}
