// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(FitOnScreen, MovesAndShrinksOnlyWhatDoesNotFitOneScreen) {
    // Two screens stand side by side and the second is lower, 1024 against 1080, so a window may
    // fit the height of one and not of the other.
    const std::vector<CWindowRect> screens{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    // The window goes to the screen that shows most of it and moves no further than needed. From
    // 1800 to 2100 it has 120 pixels on the first screen and 180 on the second, so it starts at
    // 1920 and keeps its width of 300. From 1600 to 2000 the first has 320 of 400, so its right
    // edge moves back to 1920. A side longer than the screen is cut to the screen's length.
    const struct {
        const char* what;
        CWindowRect stored;
        std::size_t primary;
        CWindowRect placed;
    } cases[] = {
        {"inside the primary", {100, 100, 500, 400}, 0, {100, 100, 500, 400}},
        {"filling the primary", {0, 0, 1920, 1080}, 0, {0, 0, 1920, 1080}},
        {"on the second screen", {2000, 100, 2400, 400}, 0, {2000, 100, 2400, 400}},
        {"across both, more on the second", {1800, 100, 2100, 400}, 0, {1920, 100, 2220, 400}},
        {"across both, more on the first", {1600, 100, 2000, 400}, 0, {1520, 100, 1920, 400}},
        {"one pixel showing", {-399, -299, 1, 1}, 0, {0, 0, 400, 300}},
        {"past the bottom edge", {100, 900, 500, 1200}, 0, {100, 780, 500, 1080}},
        {"wider than the screen it is on", {-100, 50, 2000, 500}, 0, {0, 50, 1920, 500}},
        {"higher than the second screen", {2000, 0, 2400, 1080}, 0, {2000, 0, 2400, 1024}},
        {"twice the screen (another scale)", {0, 0, 3840, 2160}, 0, {0, 0, 1920, 1080}},
        {"right edge left of the left", {1500, 0, 100, 400}, 0, {100, 0, 1500, 400}},
        {"corners swapped, too wide", {2500, 400, 0, 0}, 0, {0, 0, 1920, 400}},
        // Off every screen: onto the primary, at the nearest place.
        {"right of every screen", {4000, 100, 4400, 400}, 0, {1520, 100, 1920, 400}},
        {"above every screen", {100, -900, 500, -600}, 0, {100, 0, 500, 300}},
        {"below and left", {-900, 2000, -500, 2300}, 0, {0, 780, 400, 1080}},
        {"just touching the left edge", {-400, 100, 0, 400}, 0, {0, 100, 400, 400}},
        {"onto the primary that is second", {4000, 2000, 4400, 2300}, 1, {2800, 724, 3200, 1024}},
        {"larger than the primary", {5000, 0, 7500, 400}, 0, {0, 0, 1920, 400}},
        {"empty, outside", {3300, 1100, 3300, 1100}, 0, {1920, 1080, 1920, 1080}},
        {"empty, inside", {50, 50, 50, 50}, 0, {50, 50, 50, 50}},
    };
    for (const auto& c : cases) {
        const CWindowRect placed = FitOnScreen(c.stored, screens, c.primary);
        EXPECT_EQ(placed, c.placed) << c.what;
        // What was placed is placed again as it is.
        EXPECT_EQ(FitOnScreen(placed, screens, c.primary), placed) << c.what;
    }
}

TEST(FitOnScreen, WithoutScreensOnlyPutsTheCornersInOrder) {
    // The second call below names screen 3 of a list of one, which counts as having no screen: the
    // rectangle comes back unmoved.
    const CWindowRect far{9000, 9000, 9400, 9400};
    EXPECT_EQ(FitOnScreen(far, {}, 0), far);
    EXPECT_EQ(FitOnScreen(far, {{0, 0, 800, 600}}, 3), far);
    EXPECT_EQ(FitOnScreen({1500, 0, 100, 400}, {}, 0), (CWindowRect{100, 0, 1500, 400}));
}

TEST(FitOnScreen, StaysWithinTheCoordinateRange) {
    // The width is 32767 + 32768 = 65535, more than a signed 16-bit number holds, so the sums must
    // be done in a wider type. The window lies below the screen and is larger than it in width, so
    // it ends up filling it.
    const CWindowRect wide{-32768, 0, 32767, 100};
    EXPECT_EQ(FitOnScreen(wide, {{-25536, -5000, -4000, -4900}}, 0),
              (CWindowRect{-25536, -5000, -4000, -4900}));
}

TEST(DevicePixels, ScaleBothWaysAndRoundTripAfterTheFirst) {
    // At ratio 1.5 the left edge 7 becomes 4.67 and rounds to 5, and going back gives 7.5, which
    // rounds to 8. The first conversion may thus shift an edge by a pixel.
    const struct {
        CWindowRect device;
        double ratio;
        CWindowRect logical;
    } cases[] = {
        {{100, 100, 600, 500}, 1.0, {100, 100, 600, 500}},
        {{0, 0, 1200, 900}, 2.0, {0, 0, 600, 450}},
        {{-101, 99, 1201, 901}, 2.0, {-51, 50, 601, 451}}, // halves round away from zero
        {{0, 0, 1280, 1024}, 1.25, {0, 0, 1024, 819}},
        {{7, 13, 1001, 767}, 1.5, {5, 9, 667, 511}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(ToLogicalPixels(c.device, c.ratio), c.logical);
        // The round trip starts from the logical rectangle and not from the device one, because it
        // is exact only after that first rounding. For the edge above, 8 gives 5 and 5 gives 8
        // again, so a window saved at each close does not creep.
        const CWindowRect stored = ToDevicePixels(c.logical, c.ratio);
        EXPECT_EQ(ToLogicalPixels(stored, c.ratio), c.logical);
        EXPECT_EQ(ToDevicePixels(ToLogicalPixels(stored, c.ratio), c.ratio), stored);
    }
    EXPECT_EQ(ToDevicePixels({0, 0, 600, 450}, 2.0), (CWindowRect{0, 0, 1200, 900}));
}

TEST(ClientForOuter, KeepsTheFramesMarginsOnEverySide) {
    // A title bar of 20 and borders of 1, 1 and 5, as openbox draws them.
    const CWindowRect client{100, 100, 600, 500};
    const CWindowRect frame{99, 80, 601, 505};
    // The margins are the differences between client and frame: 1 on the left, 20 at the top, 1 on
    // the right and 5 at the bottom. Taken off the outer rectangle they give 101, 120, 600 - 1 =
    // 599 and 500 - 5 = 495.
    EXPECT_EQ(ClientForOuter({100, 100, 600, 500}, client, frame),
              (CWindowRect{101, 120, 599, 495}));
    // No frame: the client is the outer rectangle.
    EXPECT_EQ(ClientForOuter({10, 20, 30, 40}, client, client), (CWindowRect{10, 20, 30, 40}));
}

} // namespace
