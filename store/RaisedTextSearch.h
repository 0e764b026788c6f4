// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

// Whether needle occurs in text once text's letters are read in capitals
// (every Windows-1252 letter that has one, Win1252Case.h), counting text
// only up to its first zero byte, as the search has always compared: the
// message text raised in place, then searched with strstr.
// Here text is left as it is and read once at most, skipping ahead as far as
// the needle allows. needle counts up to its own first zero byte; an empty
// needle occurs everywhere. text must hold length readable bytes.
[[nodiscard]] bool ContainsRaisedText(const char* text, std::size_t length,
                                      std::string_view needle);
