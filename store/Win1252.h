#pragma once

#include <string>
#include <string_view>

// Windows-1252 text of the message files, converted where it is shown.
[[nodiscard]] std::string Win1252ToUtf8(std::string_view text);

// Windows-1252 upper-casing (accented letters included), in place.
void Win1252ToUpper(std::string& text);

// Name collation: language-aware and case-sensitive (root locale, tertiary
// strength), on Windows-1252 names. Negative, zero or positive.
[[nodiscard]] int CompareNames(std::string_view a, std::string_view b);
