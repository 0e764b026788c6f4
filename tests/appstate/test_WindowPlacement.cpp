#include "WindowPlacement.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(KeepOnScreen, MovesOnlyARectangleThatNoScreenShows) {
    const std::vector<CWindowRect> screens{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    const struct {
        const char* what;
        CWindowRect stored;
        std::size_t primary;
        CWindowRect placed;
    } cases[] = {
        {"inside the primary", {100, 100, 500, 400}, 0, {100, 100, 500, 400}},
        {"on the second screen", {2000, 100, 2400, 400}, 0, {2000, 100, 2400, 400}},
        {"across both", {1800, 100, 2100, 400}, 0, {1800, 100, 2100, 400}},
        {"one pixel showing", {-399, -299, 1, 1}, 0, {-399, -299, 1, 1}},
        {"right of every screen", {4000, 100, 4400, 400}, 0, {1520, 100, 1920, 400}},
        {"above every screen", {100, -900, 500, -600}, 0, {100, 0, 500, 300}},
        {"below and left", {-900, 2000, -500, 2300}, 0, {0, 780, 400, 1080}},
        {"just touching the left edge", {-400, 100, 0, 400}, 0, {0, 100, 400, 400}},
        {"onto the primary that is second", {4000, 2000, 4400, 2300}, 1, {2800, 724, 3200, 1024}},
        {"larger than the primary", {5000, 0, 7500, 400}, 0, {0, 0, 2500, 400}},
        {"empty, outside", {3300, 1100, 3300, 1100}, 0, {1920, 1080, 1920, 1080}},
        {"empty, inside", {50, 50, 50, 50}, 0, {50, 50, 50, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepOnScreen(c.stored, screens, c.primary), c.placed) << c.what;
    }
}

TEST(KeepOnScreen, WithoutScreensLeavesTheRectangle) {
    const CWindowRect far{9000, 9000, 9400, 9400};
    EXPECT_EQ(KeepOnScreen(far, {}, 0), far);
    EXPECT_EQ(KeepOnScreen(far, {{0, 0, 800, 600}}, 3), far);
}

TEST(KeepOnScreen, KeepsTheSizeWithinTheCoordinateRange) {
    const CWindowRect wide{-32768, 0, 32767, 100};
    const CWindowRect placed = KeepOnScreen(wide, {{40000 - 65536, -5000, -4000, -4900}}, 0);
    EXPECT_LE(placed.left, placed.right);
    EXPECT_EQ(placed.top, -5000);
}

} // namespace
