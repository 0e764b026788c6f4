// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateFields.h"

#include <cstdlib>

namespace {

// One "%i" number: nothing when none stands at text.
std::optional<long> ReadNumber(const char*& text) {
    char* end = nullptr;
    // Base 0 lets the prefix choose octal, decimal or hexadecimal. When no number is found, strtol
    // leaves end at text.
    const long value = std::strtol(text, &end, 0);
    if (end == text)
        return std::nullopt;
    text = end;
    return value;
}

} // namespace

CDateFields ReadDateFields(const std::string& text, char separator) {
    CDateFields fields;
    const char* at = text.c_str();
    fields.m_nMonth = ReadNumber(at);
    // Reading stops at the first gap, keeping what was found: "3/15" with a slash gives month 3
    // and day 15, and the year is never read.
    if (!fields.m_nMonth || *at != separator)
        return fields;
    fields.m_nDay = ReadNumber(++at);
    if (!fields.m_nDay || *at != separator)
        return fields;
    fields.m_nYear = ReadNumber(++at);
    return fields;
}
