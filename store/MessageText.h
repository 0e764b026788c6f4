// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Turns the stored text of a message into the lines the body control shows.
//
// The message files mark a line break with an at sign, a lower-case b and a
// line break ("@b" LF or "@b" CR LF). Each marker becomes CR LF; so does each
// LF that directly follows a marker ending in LF, and each CR (with the byte
// after it) that directly follows a marker ending in CR. The byte after such a
// run is copied as it is, unexamined, even when a marker starts there. Every
// other byte is copied unchanged; the text stays Windows-1252.
//
// `content` must hold at least `length` bytes; none beyond them is read. The
// result holds the whole converted text, however many line breaks it gains.
[[nodiscard]] std::string ConvertMessageText(const char* content, std::size_t length);
