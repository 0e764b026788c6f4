// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8Text.h"

#include "Utf8.h"

#include <cstdio>

// Walks the text by the length Utf8CharLength gives; a length of 0 means no valid character starts
// here, and then a single byte is escaped and the walk resumes at the next one.
std::string VisibleText(std::string_view text, std::string_view kept) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8CharLength(text, i);
        char escape[8];
        if (length == 0 || ((byte < 0x20 || byte == 0x7F) && kept.find(text[i]) == kept.npos)) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
            i += 1;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[i + 1]));
            out += escape;
            i += 2;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
