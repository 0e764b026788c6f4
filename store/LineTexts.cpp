// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineTexts.h"

#include "DateKey.h"

// Builds the browser's line texts by plain appending, with names and subjects copied in as they
// are.
std::string SentToLineText(const std::string& name) {
    return "Mail sent to " + name + ":";
}

std::string FromLineText(const std::string& name) {
    return "Mail from " + name + ":";
}

std::string MessageLineText(const CStamp& stamp, std::string_view subject) {
    // "%02i/%02i/%02i " of month, day and year, then the subject.
    std::string text;
    // Three two-digit numbers, two slashes and a space: 6 + 2 + 1 = 9 bytes before the subject.
    text.reserve(9 + subject.size());
    AppendZeroPadded(text, stamp[STAMP_MONTH], 2);
    text += '/';
    AppendZeroPadded(text, stamp[STAMP_DAY], 2);
    text += '/';
    AppendZeroPadded(text, TwoDigitYear(stamp[STAMP_YEAR]), 2);
    text += ' ';
    text += subject;
    return text;
}
