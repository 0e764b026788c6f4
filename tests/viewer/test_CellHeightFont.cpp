// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellHeightFont.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Checks for three heights that the font's cell fits and that one pixel size more would not, which
// together make it the largest that fits.
TEST(CellHeightFont, IsTheLargestSizeWhoseCellFitsTheHeight) {
    for (const int height : {12, 16, 24}) {
        const QFont font = CellHeightFont(QStringLiteral("Arial"), height);
        EXPECT_LE(QFontMetrics(font).height(), height) << height;

        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), height) << height;
        EXPECT_EQ(font.weight(), QFont::Normal);
    }
}

} // namespace
