// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// How far apart two colours read, as the accessibility guidelines measure
// it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, from 1 (the
// same) to 21 (black on white). Colours are 0xRRGGBB; alpha is ignored.
[[nodiscard]] double ContrastRatio(std::uint32_t first, std::uint32_t second);

// What a picture of some text or artwork on its ground shows: the ground,
// taken as the commonest colour of the pixels, and the ink, the colour of
// those that stands furthest from it. pixels are 0xRRGGBB.
struct CInkOnGround {
    std::uint32_t m_nGround = 0;
    std::uint32_t m_nInk = 0;
    [[nodiscard]] double Ratio() const { return ContrastRatio(m_nInk, m_nGround); }
};
[[nodiscard]] CInkOnGround InkOnGround(const std::vector<std::uint32_t>& pixels);
