// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageStamp.h"

#include <optional>
#include <string>

// The earliest-date setting, read once so that a scan tests every message
// against the same numbers. The text is month, day and year separated by "/",
// each a "%i" number (010 is octal, 0x10 hexadecimal); reading stops at the
// first field that is not there. Month and day count modulo 256; a year below
// 70 means 20xx, 70 to 99 means 19xx, 100 and more a full year. Fields the
// text does not give take the message's own values.
class CEarliestDate {
public:
    explicit CEarliestDate(const std::string& text);

    // True when the date key of a message of this stamp is not less than
    // the earliest date's.
    [[nodiscard]] bool Admits(const CStamp& stamp) const;
    // The full year the text gives, if it gives one.
    [[nodiscard]] std::optional<int> Year() const { return m_year; }

private:
    std::optional<int> m_month;
    std::optional<int> m_day;
    std::optional<int> m_year; // full year
};
