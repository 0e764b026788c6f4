// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourceIds.h"
#include "ResourceImages.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

// The browser's list draws its tree from these bitmaps alone, so where a
// connector pixel lies is what makes the tree read as one; these tests look
// at the pixels the drawing relies on.

namespace {

constexpr int CELL_WIDTH = 18;
constexpr int CELL_HEIGHT = 16;
constexpr int CONNECTOR_COLUMN = 9;
constexpr int MID_ROW = 8;

constexpr QRgb BLACK = qRgb(0, 0, 0);
constexpr QRgb WHITE = qRgb(255, 255, 255);
constexpr QRgb LIGHT_GREY = qRgb(192, 192, 192);
constexpr QRgb DARK_GREY = qRgb(128, 128, 128);

constexpr std::array<std::uint16_t, 15> LIST_IDS{
    IDB_MESSAGE, IDB_MINUS,       IDB_TEE,           IDB_PERSON,     IDB_BLANK,
    IDB_CORNER,  IDB_FOLDER_OPEN, IDB_FOLDER_CLOSED, IDB_ARROW_LEFT, IDB_ARROW_RIGHT,
    IDB_MARKED,  IDB_PLUS_ROOT,   IDB_PLUS,          IDB_MINUS_ROOT, IDB_VLINE,
};

constexpr std::array<std::uint16_t, 4> BOX_IDS{IDB_PLUS_ROOT, IDB_PLUS, IDB_MINUS_ROOT, IDB_MINUS};

QImage Image(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Bitmap(std::uint16_t id) {
    return Image(ResourceBitmap(id));
}

QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

bool InClassicPalette(QRgb colour) {
    static const std::array<QRgb, 16> palette{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    for (QRgb entry : palette) {
        if (entry == (colour | 0xFF000000u)) {
            return true;
        }
    }
    return false;
}

// Every opaque pixel of the image is one of the classic 16 colours.
void ExpectClassicColours(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (qAlpha(colour) != 0) {
                ASSERT_TRUE(InClassicPalette(colour))
                    << "pixel " << x << "," << y << " is " << std::hex << colour;
            }
        }
    }
}

TEST(ListBitmaps, AreCellSizedOnWhiteInTheClassicPalette) {
    for (std::uint16_t id : LIST_IDS) {
        SCOPED_TRACE(testing::Message() << "bitmap " << id);
        const QImage image = Bitmap(id);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(CELL_WIDTH, CELL_HEIGHT));
        EXPECT_FALSE(image.hasAlphaChannel() && image.pixel(0, 0) != WHITE)
            << "the ground is opaque white, not transparent";
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(CELL_WIDTH - 1, 0), QPoint(0, CELL_HEIGHT - 1),
              QPoint(CELL_WIDTH - 1, CELL_HEIGHT - 1)}) {
            EXPECT_EQ(Pixel(image, corner.x(), corner.y()), WHITE)
                << "corner " << corner.x() << "," << corner.y();
        }
        ExpectClassicColours(image);
    }
}

TEST(ListBitmaps, PicturesAreNotBlankExceptTheBlankOne) {
    for (std::uint16_t id : LIST_IDS) {
        SCOPED_TRACE(testing::Message() << "bitmap " << id);
        const QImage image = Bitmap(id);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                inked += Pixel(image, x, y) != WHITE ? 1 : 0;
            }
        }
        if (id == IDB_BLANK) {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 0);
        }
    }
}

// A straight stretch of one bitmap along column 9 or row 8. Dotted means
// black on every other pixel in the phase all bitmaps share: even rows in the
// column, odd columns in the row (both black where they cross at 9,8), white
// in between. Empty means all white.
enum class CRunKind { Dotted, Empty };
struct CRun {
    std::uint16_t id;
    bool vertical; // along column 9, else along row 8
    int from;
    int to; // inclusive
    CRunKind kind;
};

const std::vector<CRun> kRuns{
    // Vertical connectors.
    {IDB_VLINE, true, 0, 15, CRunKind::Dotted},
    {IDB_TEE, true, 0, 15, CRunKind::Dotted},
    {IDB_CORNER, true, 0, 8, CRunKind::Dotted},
    {IDB_CORNER, true, 9, 15, CRunKind::Empty},
    {IDB_PLUS, true, 0, 3, CRunKind::Dotted},
    {IDB_MINUS, true, 0, 3, CRunKind::Dotted},
    {IDB_PLUS_ROOT, true, 0, 3, CRunKind::Empty},
    {IDB_MINUS_ROOT, true, 0, 3, CRunKind::Empty},
    {IDB_BLANK, true, 0, 15, CRunKind::Empty},
    // No box has a connector below it.
    {IDB_PLUS, true, 13, 15, CRunKind::Empty},
    {IDB_MINUS, true, 13, 15, CRunKind::Empty},
    {IDB_PLUS_ROOT, true, 13, 15, CRunKind::Empty},
    {IDB_MINUS_ROOT, true, 13, 15, CRunKind::Empty},
    // The open folder's dot leads down to the children below it.
    {IDB_FOLDER_OPEN, true, 13, 15, CRunKind::Dotted},
    // Branches to the right edge.
    {IDB_TEE, false, 9, 17, CRunKind::Dotted},
    {IDB_CORNER, false, 9, 17, CRunKind::Dotted},
    {IDB_PLUS, false, 14, 17, CRunKind::Dotted},
    {IDB_MINUS, false, 14, 17, CRunKind::Dotted},
    {IDB_PLUS_ROOT, false, 14, 17, CRunKind::Dotted},
    {IDB_MINUS_ROOT, false, 14, 17, CRunKind::Dotted},
    {IDB_VLINE, false, 10, 17, CRunKind::Empty},
    {IDB_VLINE, false, 0, 8, CRunKind::Empty},
    {IDB_TEE, false, 0, 8, CRunKind::Empty},
    {IDB_CORNER, false, 0, 8, CRunKind::Empty},
};

TEST(ListBitmaps, ConnectorsAreDottedInOnePhase) {
    for (const CRun& run : kRuns) {
        SCOPED_TRACE(testing::Message()
                     << "bitmap " << run.id << (run.vertical ? " column " : " row ") << run.from
                     << ".." << run.to);
        const QImage image = Bitmap(run.id);
        for (int i = run.from; i <= run.to; ++i) {
            const int x = run.vertical ? CONNECTOR_COLUMN : i;
            const int y = run.vertical ? i : MID_ROW;
            const bool onDot = run.vertical ? (y % 2 == 0) : (x % 2 == 1);
            const QRgb expected = run.kind == CRunKind::Dotted && onDot ? BLACK : WHITE;
            EXPECT_EQ(Pixel(image, x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(ListBitmaps, BoxesAreGreyFramedAroundTheConnectorWithTheirSign) {
    for (std::uint16_t id : BOX_IDS) {
        SCOPED_TRACE(testing::Message() << "bitmap " << id);
        const QImage image = Bitmap(id);
        // Frame 9 x 9 from 5,4 to 13,12, centred on 9,8.
        for (int i = 0; i <= 8; ++i) {
            EXPECT_EQ(Pixel(image, 5 + i, 4), DARK_GREY);
            EXPECT_EQ(Pixel(image, 5 + i, 12), DARK_GREY);
            EXPECT_EQ(Pixel(image, 5, 4 + i), DARK_GREY);
            EXPECT_EQ(Pixel(image, 13, 4 + i), DARK_GREY);
        }
        EXPECT_EQ(Pixel(image, 4, MID_ROW), WHITE);
        EXPECT_EQ(Pixel(image, 14, MID_ROW), WHITE);
        for (int x = 7; x <= 11; ++x) {
            EXPECT_EQ(Pixel(image, x, MID_ROW), BLACK) << "the bar of the sign at " << x;
        }
        const bool plus = id == IDB_PLUS || id == IDB_PLUS_ROOT;
        for (int y : {6, 7, 9, 10}) {
            EXPECT_EQ(Pixel(image, CONNECTOR_COLUMN, y), plus ? BLACK : WHITE)
                << "the upright of the sign at " << y;
        }
    }
}

// Whatever stands right of a node column starts one white pixel after the
// branch's last dot, so the branch runs on into its outline.
TEST(ListBitmaps, PicturesRightOfANodeMeetItsBranch) {
    for (std::uint16_t id : {IDB_FOLDER_OPEN, IDB_FOLDER_CLOSED, IDB_MESSAGE, IDB_MARKED}) {
        SCOPED_TRACE(testing::Message() << "bitmap " << id);
        const QImage image = Bitmap(id);
        EXPECT_EQ(Pixel(image, 0, MID_ROW), WHITE);
        EXPECT_NE(Pixel(image, 1, MID_ROW), WHITE);
    }
}

// Draws rows of bitmap ids the way the list stacks them: 18 pixels a column,
// 16 pixels a line.
QImage StackRows(const std::vector<std::vector<std::uint16_t>>& rows) {
    QImage canvas(CELL_WIDTH * 4, CELL_HEIGHT * static_cast<int>(rows.size()),
                  QImage::Format_ARGB32);
    canvas.fill(WHITE);
    QPainter painter(&canvas);
    for (std::size_t line = 0; line < rows.size(); ++line) {
        for (std::size_t column = 0; column < rows[line].size(); ++column) {
            painter.drawPixmap(static_cast<int>(column) * CELL_WIDTH,
                               static_cast<int>(line) * CELL_HEIGHT,
                               ResourceBitmap(rows[line][column]));
        }
    }
    return canvas;
}

// Along a stretch of the stacked picture, black and white alternate without a
// break, starting black.
void ExpectUnbrokenDots(const QImage& canvas, QPoint from, QPoint to) {
    const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
    bool black = true;
    for (QPoint at = from; at != to + step; at += step, black = !black) {
        EXPECT_EQ(Pixel(canvas, at.x(), at.y()), black ? BLACK : WHITE)
            << "at " << at.x() << "," << at.y();
    }
}

TEST(ListBitmaps, StackedRowsJoinIntoOneTree) {
    // A correspondent opened into both groups, the first group opened with
    // two messages, then a second correspondent.
    const QImage tree = StackRows({
        {IDB_MINUS_ROOT, IDB_FOLDER_OPEN, IDB_PERSON},
        {IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT},
        {IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE},
        {IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MARKED},
        {IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_LEFT},
        {IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON},
    });
    const int groupColumn = CELL_WIDTH + CONNECTOR_COLUMN;
    const int messageColumn = 2 * CELL_WIDTH + CONNECTOR_COLUMN;
    // From the correspondent's open folder down into the first group's box.
    ExpectUnbrokenDots(tree, {groupColumn, 14}, {groupColumn, CELL_HEIGHT + 3});
    // From below the first group's box down into the second group's box.
    ExpectUnbrokenDots(tree, {groupColumn, 2 * CELL_HEIGHT}, {groupColumn, 4 * CELL_HEIGHT + 3});
    // From the group's open folder down to the last message's corner.
    ExpectUnbrokenDots(tree, {messageColumn, CELL_HEIGHT + 14},
                       {messageColumn, 3 * CELL_HEIGHT + MID_ROW});
    // Each message's branch runs on into its envelope or tick.
    for (int line : {2, 3}) {
        const int y = line * CELL_HEIGHT + MID_ROW;
        ExpectUnbrokenDots(tree, {messageColumn, y}, {3 * CELL_WIDTH, y});
        EXPECT_NE(Pixel(tree, 3 * CELL_WIDTH + 1, y), WHITE);
    }
    // Nothing links the second correspondent to the lines above it.
    for (int y = 5 * CELL_HEIGHT; y < 5 * CELL_HEIGHT + 4; ++y) {
        EXPECT_EQ(Pixel(tree, CONNECTOR_COLUMN, y), WHITE);
    }
}

TEST(ListBitmaps, UnknownNumbersGiveANullPixmap) {
    for (std::uint16_t id : {0, 1, 3, 100, 104, 117, 118, 26567, 26572, 65535}) {
        EXPECT_TRUE(ResourceBitmap(static_cast<std::uint16_t>(id)).isNull()) << "number " << id;
    }
}

TEST(ListBitmaps, AreLoadedOnce) {
    const QPixmap& first = ResourceBitmap(IDB_PERSON);
    const QPixmap& again = ResourceBitmap(IDB_PERSON);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
}

TEST(ToolbarStrip, HoldsFourButtonImagesOnLightGrey) {
    const QImage strip = Image(ToolbarStrip());
    ASSERT_EQ(strip.size(), QSize(176, 15));
    EXPECT_EQ(ToolbarStrip().cacheKey(), ResourceBitmap(IDR_MAINFRAME).cacheKey());
    ExpectClassicColours(strip);
    for (int image = 0; image < 11; ++image) {
        SCOPED_TRACE(testing::Message() << "image " << image + 1);
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = image * 16; x < image * 16 + 16; ++x) {
                drawn += Pixel(strip, x, y) != LIGHT_GREY ? 1 : 0;
            }
        }
        // Person, cascaded windows, windows one above the other, side by side.
        if (image < 4) {
            EXPECT_GT(drawn, 0);
            EXPECT_EQ(Pixel(strip, image * 16, 0), LIGHT_GREY);
            EXPECT_EQ(Pixel(strip, image * 16 + 15, 0), LIGHT_GREY);
        } else {
            EXPECT_EQ(drawn, 0);
        }
    }
}

TEST(ProgramIcon, ComesInBothSizesOnAClearGround) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = Image(icon.pixmap(size, size));
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        ExpectClassicColours(image);
    }
}

} // namespace
