// SPDX-License-Identifier: GPL-3.0-or-later
#include "TileLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TileRects, SharesTheAreaExactlyInOrder) {
    const QRect area(0, 0, 600, 400);
    // Tiles share whole pixels with neither gap nor overlap. Ten rows for three tiles put the
    // edges at 0, 3, 6 and 10, so the last tile gets the extra row; a width of 101 splits into 50
    // and 51. Horizontal stacks the tiles and Vertical sets them side by side.
    const struct {
        const char* what;
        qsizetype count;
        QRect area;
        ETileDirection direction;
        QList<QRect> rects;
    } cases[] = {
        {"none", 0, area, ETileDirection::Horizontal, {}},
        {"one fills the area", 1, area, ETileDirection::Vertical, {area}},
        {"two one above the other",
         2,
         area,
         ETileDirection::Horizontal,
         {QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}},
        {"two side by side",
         2,
         area,
         ETileDirection::Vertical,
         {QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}},
        {"remainder spread over the tiles",
         3,
         QRect(0, 0, 100, 10),
         ETileDirection::Horizontal,
         {QRect(0, 0, 100, 3), QRect(0, 3, 100, 3), QRect(0, 6, 100, 4)}},
        {"offset area",
         2,
         QRect(10, 20, 101, 50),
         ETileDirection::Vertical,
         {QRect(10, 20, 50, 50), QRect(60, 20, 51, 50)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileRects(c.count, c.area, c.direction), c.rects) << c.what;
    }
}

TEST(CascadeRects, StepsEachWindowByACaptionAndKeepsThemLarge) {
    const QRect area(0, 0, 600, 400);
    // Each window gives up one step for every further place in the stack: three places of 20 leave
    // 600 - 40 = 560 by 400 - 40 = 360. With a step of 90 and three places the size is 600 - 180 =
    // 420 by 220.
    const struct {
        const char* what;
        qsizetype count;
        int step;
        QList<QRect> rects;
    } cases[] = {
        {"none", 0, 20, {}},
        {"one fills the area", 1, 20, {area}},
        {"three", 3, 20, {QRect(0, 0, 560, 360), QRect(20, 20, 560, 360), QRect(40, 40, 560, 360)}},
        // Half of 400 leaves room for 200 / 90 + 1 = 3 places; the fourth
        // window starts the stack again.
        {"more than fit",
         4,
         90,
         {QRect(0, 0, 420, 220), QRect(90, 90, 420, 220), QRect(180, 180, 420, 220),
          QRect(0, 0, 420, 220)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CascadeRects(c.count, area, c.step), c.rects) << c.what;
    }
    // An area away from the origin shifts the windows but not their size: two places of 10 leave
    // 100 - 10 = 90 each way.
    EXPECT_EQ(CascadeRects(2, QRect(10, 20, 100, 100), 10),
              (QList<QRect>{QRect(10, 20, 90, 90), QRect(20, 30, 90, 90)}));
}

} // namespace
