// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8ToWin1252.h"

#include "StoreWriterError.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace storewriter {

namespace {

// Characters of Windows-1252 bytes 0x80..0x9F; 0 where the byte is unused.
constexpr std::array<char32_t, 32> HIGH_TABLE = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98
};

// Quotes the whole text and gives a zero-based byte offset, not a character count: in "Grüße" the
// ß is at byte 4.
[[noreturn]] void Fail(std::string_view utf8, std::size_t at, const std::string& why) {
    throw StoreWriterError(why + " at byte " + std::to_string(at) + " of \"" + std::string(utf8) +
                           "\"");
}

// Decodes one character starting at utf8[at]; moves `at` past it.
char32_t Decode(std::string_view utf8, std::size_t& at) {
    // Kept because errors name the first byte of the character, while `at` moves on.
    const std::size_t start = at;
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    // The high bits of the lead byte tell how many continuation bytes follow, its low bits are the
    // top of the code point. A stray continuation byte such as 0x80 matches no case and fails.
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        Fail(utf8, start, "malformed UTF-8");
    }
    for (int i = 0; i < more; ++i) {
        // The size is tested first, so a sequence cut off by the end of the text fails instead of
        // being read past it.
        if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80)
            Fail(utf8, start, "malformed UTF-8");
        // Each continuation byte adds six bits: for E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC,
        // the euro sign.
        c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    }
    // Smallest code point for each number of continuation bytes. A longer form than needed is
    // refused: C0 80 decodes to 0, which is below 0x80.
    constexpr std::array<char32_t, 4> SMALLEST = {0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[static_cast<std::size_t>(more)] || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF))
        Fail(utf8, start, "malformed UTF-8");
    return c;
}

// Returns the byte, or -1 when there is none. ASCII and U+00A0..U+00FF keep their values; the euro
// sign, at index 0 of the table, gives 0x80.
int ToWin1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < HIGH_TABLE.size(); ++i) {
        if (HIGH_TABLE[i] != 0 && HIGH_TABLE[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

std::string Utf8ToWin1252(std::string_view utf8) {
    std::string out;
    // Enough for the whole result: a character takes at least one byte in UTF-8 and gives exactly
    // one here.
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        const char32_t c = Decode(utf8, at);
        const int byte = ToWin1252(c);
        if (byte < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            Fail(utf8, start,
                 "character " + std::string(code) + " (" +
                     std::string(utf8.substr(start, at - start)) + ") has no Windows-1252 form");
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

} // namespace storewriter
