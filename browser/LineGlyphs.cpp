// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineGlyphs.h"

#include "ListLine.h"
#include "ResourceIds.h"

#include <array>

namespace {

// A folder line gets its box whether or not it is the last sibling; only leaf lines tell corner
// from tee.
std::uint16_t NodeGlyph(const CListLine& line) {
    if (line.m_bFolder) {
        if (line.m_nDepth == 0)
            return line.m_bExpanded ? IDB_MINUS_ROOT : IDB_PLUS_ROOT;
        return line.m_bExpanded ? IDB_MINUS : IDB_PLUS;
    }
    return line.m_bLast ? IDB_CORNER : IDB_TEE;
}

} // namespace

// An unmarked last message in a group that has a later sibling gives blank, vertical line, corner,
// icon.
CGlyphRow LineGlyphs(const CListLine& line) {
    CGlyphRow row;
    const std::size_t depth = line.m_nDepth;
    // The parents are met nearest first, the columns are drawn farthest first.
    std::array<std::uint16_t, CGlyphRow::MAX_GLYPHS> prefix{};
    const CListLine* parent = line.m_pParent;
    // Column depth - 1 belongs to the nearest parent, so m_nDepth must equal the number of parents
    // or the walk runs off the chain.
    for (std::size_t column = depth; column-- > 0; parent = parent->m_pParent)
        prefix.at(column) = column > 0 && !parent->m_bLast ? IDB_VLINE : IDB_BLANK;
    for (std::size_t column = 0; column < depth; ++column)
        row.push_back(prefix.at(column));
    if (line.m_bFolder || depth > 0)
        row.push_back(NodeGlyph(line));
    if (line.m_bFolder)
        row.push_back(line.m_bExpanded ? IDB_FOLDER_OPEN : IDB_FOLDER_CLOSED);
    // A line with no icon gets no tick either, even when marked.
    if (line.m_nIcon != 0)
        row.push_back(line.m_bMarked ? std::uint16_t{IDB_MARKED} : line.m_nIcon);
    return row;
}
