// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the exporter meets it: texts it converted itself, which are
// always valid, and paths, which are the file system's bytes and need not be.

// The length of the valid UTF-8 character at text[at] (1 to 4), or 0 when
// the bytes there are not one (a stray, overlong or cut sequence, a
// surrogate). at must lie inside text.
[[nodiscard]] std::size_t Utf8CharLength(std::string_view text, std::size_t at);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

// The text as it may go to a terminal or into a display name: each control
// character (C0, DEL, C1) written as a visible escape, "\x1B" or "\u009B",
// and each byte that is not UTF-8 as "\xFF". The characters in kept (such as
// "\n\t") stay as they are.
[[nodiscard]] std::string VisibleText(std::string_view text, std::string_view kept = {});
