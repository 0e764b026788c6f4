// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Measures the contrast of two colours and finds ground and ink in a picture's pixels. Channel
// undoes the sRGB curve, Luminance weighs the three channels, and InkOnGround compares each colour
// through ContrastRatio.
double Channel(std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFFU) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
    return 0.2126 * Channel(rgb >> 16) + 0.7152 * Channel(rgb >> 8) + 0.0722 * Channel(rgb);
}

} // namespace

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

CInkOnGround InkOnGround(const std::vector<std::uint32_t>& pixels) {
    std::map<std::uint32_t, std::size_t> counts;
    for (const std::uint32_t pixel : pixels)
        ++counts[pixel & 0xFFFFFFU];
    CInkOnGround seen;
    if (counts.empty())
        return seen;
    // Of equally common colours the smallest value wins, as the map is ordered and max_element
    // keeps the first.
    seen.m_nGround =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // Starts at ratio 1, so a picture of one colour keeps its ground as ink.
    seen.m_nInk = seen.m_nGround;
    for (const auto& [colour, count] : counts)
        if (ContrastRatio(colour, seen.m_nGround) > seen.Ratio())
            seen.m_nInk = colour;
    return seen;
}
