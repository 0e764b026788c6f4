// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogUnits.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// Horizontal values scale by base / 4 and vertical ones by base / 8, then round to the nearest
// pixel: 69 * 13 / 8 = 112.125 gives 112, and 30 * 7 / 4 = 52.5 gives 53. The negative row comes
// out exact, so it fixes the sign but no rounding.
TEST(MapDialogRect, ScalesByAQuarterAndAnEighthOfTheBaseUnits) {
    const struct {
        QRect units;
        CDialogBaseUnits base;
        QRect pixels;
    } cases[] = {
        {QRect(24, 69, 32, 14), {6, 13}, QRect(36, 112, 48, 23)}, // 112.125 and 22.75 rounded
        {QRect(0, 0, 81, 88), {6, 13}, QRect(0, 0, 122, 143)},    // 121.5 rounds up
        {QRect(15, 5, 49, 8), {8, 16}, QRect(30, 10, 98, 16)},
        {QRect(30, 18, 0, 0), {7, 12}, QRect(53, 27, 0, 0)}, // 52.5 and 27
        {QRect(-4, -8, 4, 8), {6, 13}, QRect(-6, -13, 6, 13)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels);
    }
}

TEST(DialogFont, IsEightPointLiberationSans) {
    const QFont font = DialogFont();
    // QFontInfo tells the family the system really matched, where QFont would only repeat the name
    // asked for.
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pointSize(), 8);
    const CDialogBaseUnits base = DialogBaseUnits(font);
    // Near the 6 by 13 of the face it stands in for.
    EXPECT_GE(base.m_nCx, 5);
    EXPECT_LE(base.m_nCx, 7);
    EXPECT_GE(base.m_nCy, 11);
    EXPECT_LE(base.m_nCy, 14);
}

} // namespace
