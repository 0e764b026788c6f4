// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "Contrast.h"
#include "GlyphDelegate.h"
#include "LineGlyphs.h"
#include "MessageListModel.h"
#include "ResourceImages.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <cmath>
#include <gtest/gtest.h>

// Where the delegate draws a line's bitmaps and its text, which bitmap
// column a click falls in, and how a line looks at any scale and in any
// palette.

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

constexpr int PICTURE_WIDTH = 200;

// One line of the worked example drawn as the view draws it, at a scale of
// the screen and in a palette.
struct CDrawnLine {
    CMessageList list;
    CWorkedExample example{list};
    CMessageListModel model{list};
    CGlyphDelegate delegate{list};
    QImage picture;

    CDrawnLine(int row, qreal ratio, const QPalette& colours) {
        delegate.SetDrawFont(QFont(QStringLiteral("Liberation Sans"), 10));
        picture = QImage(static_cast<int>(std::lround(PICTURE_WIDTH * ratio)),
                         static_cast<int>(std::lround(CGlyphDelegate::LINE_HEIGHT * ratio)),
                         QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::magenta);
        QPainter painter(&picture);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, PICTURE_WIDTH, CGlyphDelegate::LINE_HEIGHT);
        option.palette = colours;
        delegate.paint(&painter, option, model.index(row));
    }

    [[nodiscard]] QRgb At(int x, int y) const { return picture.pixel(x, y) & 0xFFFFFFU; }
};

QPalette Colours(QRgb base, QRgb text) {
    QPalette colours;
    colours.setColor(QPalette::Base, QColor::fromRgb(base));
    colours.setColor(QPalette::Text, QColor::fromRgb(text));
    return colours;
}

// Each pixel of every bitmap of a line lands on a square of whole device
// pixels: at 100 % and 200 % the bitmap fills its place, at 150 % it keeps
// its own size centred in its place, the rest of which is the ground.
TEST(GlyphDelegateTest, BitmapsStayOnWholeDevicePixelsAtEveryScale) {
    const struct {
        qreal ratio;
        int scale;
    } cases[] = {{1.0, 1}, {1.5, 1}, {2.0, 2}, {2.5, 2}};
    const QPalette plain = Colours(0xFFFFFF, 0x000000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const CDrawnLine drawn(1, c.ratio, plain); // "Mail from Ann:", open
        const CGlyphRow row = LineGlyphs(*drawn.list.GetItemData(1));
        ASSERT_GE(row.size(), 3U);
        for (std::size_t column = 0; column < row.size(); ++column) {
            SCOPED_TRACE(column);
            const QImage artwork = ResourceBitmap(row[column]).toImage();
            const int left =
                static_cast<int>(std::lround(CGlyphDelegate::GlyphLeft(column) * c.ratio));
            const int right =
                static_cast<int>(std::lround(CGlyphDelegate::GlyphLeft(column + 1) * c.ratio));
            const int height = drawn.picture.height();
            const int dx = (right - left - artwork.width() * c.scale) / 2;
            const int dy = (height - artwork.height() * c.scale) / 2;
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = left; x < right; ++x) {
                    const int ax = (x - left - dx) / c.scale;
                    const int ay = (y - dy) / c.scale;
                    const bool inside =
                        x - left >= dx && y >= dy && ax < artwork.width() && ay < artwork.height();
                    const QRgb expected = inside ? artwork.pixel(ax, ay) & 0xFFFFFFU : 0xFFFFFFU;
                    wrong += drawn.At(x, y) == expected ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "device pixels that are not the artwork's";
        }
    }
}

// In a dark or high-contrast list the bitmaps' ground and strokes take its
// Base and Text: strokes stand out from the ground as plainly as the text.
TEST(GlyphDelegateTest, BitmapsAndTextFollowTheListsColours) {
    const struct {
        const char* name;
        QRgb base;
        QRgb text;
    } cases[] = {
        {"plain", 0xFFFFFF, 0x000000},
        {"dark", 0x1E1E1E, 0xE6E6E6},
        {"high contrast", 0x000000, 0xFFFF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CDrawnLine drawn(4, 1.0, Colours(c.base, c.text)); // "Mail sent to Ann:"
        const std::size_t glyphs = LineGlyphs(*drawn.list.GetItemData(4)).size();
        const int textLeft = CGlyphDelegate::TextLeft(glyphs);
        std::vector<std::uint32_t> glyphPixels;
        std::vector<std::uint32_t> textPixels;
        for (int y = 0; y < drawn.picture.height(); ++y)
            for (int x = 0; x < PICTURE_WIDTH; ++x)
                (x < textLeft ? glyphPixels : textPixels).push_back(drawn.At(x, y));
        const CInkOnGround glyph = InkOnGround(glyphPixels);
        const CInkOnGround text = InkOnGround(textPixels);
        EXPECT_EQ(glyph.m_nGround, c.base);
        EXPECT_EQ(text.m_nGround, c.base);
        EXPECT_EQ(text.m_nInk, c.text);
        EXPECT_GE(glyph.Ratio(), 3.0);
        EXPECT_GE(text.Ratio(), 4.5);
    }
}

} // namespace
