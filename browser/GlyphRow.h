// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The bitmap ids of one list line, drawn left to right, one per column, as
// LineGlyphs derives them when the line is painted. Held inline: the
// browser's tree is three levels deep, so a row never needs more than five
// columns, and painting a line allocates nothing.
class CGlyphRow {
public:
    static constexpr std::size_t MAX_GLYPHS = 7;

    [[nodiscard]] std::size_t size() const { return m_nSize; }
    [[nodiscard]] bool empty() const { return m_nSize == 0; }
    [[nodiscard]] std::uint16_t operator[](std::size_t column) const { return m_ids[column]; }
    [[nodiscard]] std::uint16_t& operator[](std::size_t column) { return m_ids[column]; }
    [[nodiscard]] std::uint16_t back() const { return m_ids[m_nSize - 1]; }
    [[nodiscard]] std::uint16_t& back() { return m_ids[m_nSize - 1]; }
    [[nodiscard]] const std::uint16_t* begin() const { return m_ids.data(); }
    [[nodiscard]] const std::uint16_t* end() const { return m_ids.data() + m_nSize; }

    // Throws std::length_error past MAX_GLYPHS columns: a tree deeper than
    // any the browser builds.
    void push_back(std::uint16_t id) {
        if (m_nSize == MAX_GLYPHS)
            throw std::length_error("a list line holds at most seven bitmaps");
        m_ids[m_nSize++] = id;
    }

    friend bool operator==(const CGlyphRow& a, const CGlyphRow& b) {
        if (a.m_nSize != b.m_nSize)
            return false;
        for (std::size_t i = 0; i < a.m_nSize; ++i) {
            if (a.m_ids[i] != b.m_ids[i])
                return false;
        }
        return true;
    }

private:
    std::array<std::uint16_t, MAX_GLYPHS> m_ids{};
    std::uint8_t m_nSize = 0;
};
