// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Windows-1252 text of the message files, converted where it is shown. The
// five bytes that Windows-1252 leaves undefined stand for the C1 controls of
// the same value, as Windows converts them.
[[nodiscard]] std::string Win1252ToUtf8(std::string_view text);

// The same in UTF-16, one unit per byte (every Windows-1252 character lies
// in the Basic Multilingual Plane): the form the windows' text controls hold.
[[nodiscard]] std::u16string Win1252ToUtf16(std::string_view text);

// Unicode text (UTF-8) in Windows-1252, for text the user typed that is
// compared with message text. A character Windows-1252 lacks, or a byte that
// is not UTF-8, becomes "?".
[[nodiscard]] std::string Utf8ToWin1252(std::string_view text);

// Windows-1252 upper-casing (accented letters included), in place, by the
// case table every search folds with (Win1252Case.h).
void Win1252ToUpper(std::string& text);

// Name collation: language-aware and case-sensitive (root locale, tertiary
// strength), on Windows-1252 names. Negative, zero or positive.
[[nodiscard]] int CompareNames(std::string_view a, std::string_view b);

// The name's collation key: two keys compare as plain bytes the way
// CompareNames compares their names, so a long list is sorted with one
// collation per name instead of one per comparison.
[[nodiscard]] std::string NameSortKey(std::string_view name);
