#pragma once

#include <optional>
#include <string>

// The earliest date as the user types it: month, day and year, each a "%i"
// number (a leading 0 makes it octal, 0x hexadecimal), blanks allowed before
// each number but not before a separator. Valid when the month is 1 to 12,
// the day lies within the month (February has 29 days in every year) and
// the year is 0 to 99, written with at most two digits. The whole field
// counts: text may follow the year only after a blank.
[[nodiscard]] bool IsValidDateField(const std::string& text);

// The date a field stands for, as the settings keep it: a valid slash date
// unchanged, a valid dash date ("3-15-95") rewritten as "3/15/95", nothing
// for anything else.
[[nodiscard]] std::optional<std::string> AcceptDateField(const std::string& text);
