// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The main window's outer rectangle in screen pixels, as "MainFrameWindow"
// stores it: left, top, right, bottom (not width and height).
struct CWindowRect {
    std::int16_t m_nLeft = 0;
    std::int16_t m_nTop = 0;
    std::int16_t m_nRight = 400;
    std::int16_t m_nBottom = 400;

    bool operator==(const CWindowRect&) const = default;
};

// Parses "%i,%i,%i,%i" (decimal, 0x hexadecimal, leading-0 octal). Reading
// stops at the first part that does not match; every corner it did not reach
// keeps the default of "0,0,400,400".
[[nodiscard]] CWindowRect ParseWindowRect(const std::string& text);

// "%i,%i,%i,%i".
[[nodiscard]] std::string FormatWindowRect(const CWindowRect& rect);
