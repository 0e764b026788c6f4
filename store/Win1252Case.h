// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The case pairs of Windows-1252, the one table every search of the message
// texts folds with: A-Z and a-z, Š/š, Œ/œ, Ž/ž, Ÿ/ÿ and the letters from
// À to Þ with those from à to þ (× and ÷ are no letters). A letter without
// a capital in Windows-1252 (ß, µ, ª, º, ƒ) and every other byte is its own
// upper and lower case. Plain tables, since the search looks a byte up for
// every byte of text it compares.
namespace win1252_case {

struct CCaseTables {
    std::array<std::uint8_t, 256> m_upper{};
    std::array<std::uint8_t, 256> m_lower{};
};

constexpr CCaseTables MakeTables() {
    CCaseTables tables;
    for (unsigned byte = 0; byte < 256; ++byte) {
        tables.m_upper[byte] = static_cast<std::uint8_t>(byte);
        tables.m_lower[byte] = static_cast<std::uint8_t>(byte);
    }
    const auto pair = [&tables](unsigned upper, unsigned lower) {
        tables.m_upper[lower] = static_cast<std::uint8_t>(upper);
        tables.m_lower[upper] = static_cast<std::uint8_t>(lower);
    };
    for (unsigned upper = 'A'; upper <= 'Z'; ++upper)
        pair(upper, upper + 0x20);
    pair(0x8A, 0x9A); // Š š
    pair(0x8C, 0x9C); // Œ œ
    pair(0x8E, 0x9E); // Ž ž
    pair(0x9F, 0xFF); // Ÿ ÿ
    for (unsigned upper = 0xC0; upper <= 0xDE; ++upper) {
        if (upper != 0xD7) // × and ÷
            pair(upper, upper + 0x20);
    }
    return tables;
}

inline constexpr CCaseTables TABLES = MakeTables();

} // namespace win1252_case

// The capital of a Windows-1252 byte, or the byte itself.
[[nodiscard]] constexpr std::uint8_t Win1252Upper(std::uint8_t byte) {
    return win1252_case::TABLES.m_upper[byte];
}

// The small letter of a Windows-1252 byte, or the byte itself.
[[nodiscard]] constexpr std::uint8_t Win1252Lower(std::uint8_t byte) {
    return win1252_case::TABLES.m_lower[byte];
}
