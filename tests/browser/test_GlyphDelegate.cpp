// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "GlyphDelegate.h"

#include <gtest/gtest.h>

// Where the delegate draws a line's bitmaps and its text, and which bitmap
// column a click falls in.

namespace {

TEST(GlyphDelegateTest, LinesAreAsHighAsABitmap) {
    EXPECT_EQ(CGlyphDelegate::LINE_HEIGHT, 16);
    EXPECT_EQ(CGlyphDelegate::GLYPH_WIDTH, 18);
}

// A row of two bitmaps (a folder line without an icon) puts its text at 40,
// of one (a plain line with an icon) at 22, of none at 4.
TEST(GlyphDelegateTest, GlyphAndTextPositions) {
    const struct {
        std::size_t columns;
        int glyphLeft;
        int textLeft;
    } cases[] = {
        {0, 0, 4}, {1, 18, 22}, {2, 36, 40}, {3, 54, 58}, {4, 72, 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(CGlyphDelegate::GlyphLeft(c.columns), c.glyphLeft);
        EXPECT_EQ(CGlyphDelegate::TextLeft(c.columns), c.textLeft);
    }
}

TEST(GlyphDelegateTest, WorkedExampleTextPositions) {
    CMessageList list;
    const CWorkedExample example(list);

    // 4 pixels after the last bitmap: 58 on correspondents, 76 below them.
    const int expected[] = {58, 76, 76, 76, 76, 58};
    for (int i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(TextAt(list, i));
        EXPECT_EQ(CGlyphDelegate::TextLeft(RowAt(list, i).ids.size()), expected[i]);
    }
    EXPECT_EQ(CGlyphDelegate::GlyphLeft(0), 0);
    EXPECT_EQ(CGlyphDelegate::GlyphLeft(3), 54);
}

TEST(GlyphDelegateTest, AClickFallsInTheColumnUnderIt) {
    const struct {
        int x;
        int column;
    } cases[] = {
        {0, 0}, {17, 0}, {18, 1}, {35, 1}, {36, 2}, {-1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlyphDelegate::ColumnAt(c.x), c.column) << c.x;
}

} // namespace
