// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The three numbers of a date text, as formatted input reads it with
// "%i/%i/%i" (or the same with another separator): each number may follow
// blanks and a sign, 0x starts a hexadecimal one, a leading 0 an octal one;
// a separator must follow its number at once. Reading stops at the first
// character that does not fit, and the fields after it stay empty; whatever
// follows the year is not looked at.
struct CDateFields {
    std::optional<long> m_nMonth;
    std::optional<long> m_nDay;
    std::optional<long> m_nYear;
};

[[nodiscard]] CDateFields ReadDateFields(const std::string& text, char separator);
