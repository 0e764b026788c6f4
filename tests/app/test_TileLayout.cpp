#include "TileLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TileRects, SharesTheAreaExactlyInOrder) {
    const QRect area(0, 0, 600, 400);
    const struct {
        const char* what;
        qsizetype count;
        QRect area;
        TileDirection direction;
        QList<QRect> rects;
    } cases[] = {
        {"none", 0, area, TileDirection::Horizontal, {}},
        {"one fills the area", 1, area, TileDirection::Vertical, {area}},
        {"two one above the other",
         2,
         area,
         TileDirection::Horizontal,
         {QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}},
        {"two side by side",
         2,
         area,
         TileDirection::Vertical,
         {QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}},
        {"remainder spread over the tiles",
         3,
         QRect(0, 0, 100, 10),
         TileDirection::Horizontal,
         {QRect(0, 0, 100, 3), QRect(0, 3, 100, 3), QRect(0, 6, 100, 4)}},
        {"offset area",
         2,
         QRect(10, 20, 101, 50),
         TileDirection::Vertical,
         {QRect(10, 20, 50, 50), QRect(60, 20, 51, 50)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileRects(c.count, c.area, c.direction), c.rects) << c.what;
    }
}

} // namespace
