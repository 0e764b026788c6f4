// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

// Checks UTF-8 one character at a time and encodes UTF-16 as UTF-8. The length check holds the
// valid byte patterns; the whole-text check walks from character to character by the lengths it
// returns and stops at the first 0. The encoder uses neither and works through ICU's macros.
std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80; // the second byte's bounds keep out overlong forms
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 90 would already start U+110000, past the last Unicode character.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test comes first, so that a lead byte at the end of the text causes no read past
    // it.
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 character = 0;
        U16_NEXT(text.data(), i, length, character);
        // U16_NEXT joins a proper pair, so a surrogate seen here is unpaired. U8_APPEND_UNSAFE
        // checks nothing and would write it as three invalid bytes.
        if (U_IS_SURROGATE(character))
            character = 0xFFFD;
        char encoded[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(encoded, size, character);
        result.append(encoded, static_cast<std::size_t>(size));
    }
    return result;
}
