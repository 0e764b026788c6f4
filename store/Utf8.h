// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the program meets it from outside: the file system's bytes and
// texts of other programs need not be valid.

// The length of the valid UTF-8 character at text[at] (1 to 4), or 0 when
// the bytes there are not one (a stray, overlong or cut sequence, a
// surrogate). at must lie inside text.
[[nodiscard]] std::size_t Utf8CharLength(std::string_view text, std::size_t at);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

// UTF-16 text in UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);
