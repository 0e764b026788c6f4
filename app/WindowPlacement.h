// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowRect.h"

#include <cstddef>
#include <vector>

// The main window's placement as the settings hold it: its outer rectangle
// in the normal state, and whether it was maximised.
struct CWindowPlacement {
    CWindowRect m_rect;
    bool m_bMaximised = false;

    bool operator==(const CWindowPlacement&) const = default;
};

// The same rectangle with its corners in order: a right edge left of the
// left edge (or a bottom above the top) swaps the two.
[[nodiscard]] CWindowRect Normalised(const CWindowRect& rect);

// Where the main window goes at start-up, so that all of it can be reached.
// `screens` holds every screen's available area (without panels), in the
// same pixels as `rect`, and `primary` indexes the primary one; with no
// screens (or a bad index) only the corners are put in order.
//
// The rectangle, its corners in order, is returned unchanged when it lies
// inside one screen. Otherwise it goes onto the screen that shows most of
// it, or, when no screen shows any of it (a monitor was unplugged, the file
// was edited), onto the primary screen: it is shrunk only where it is wider
// or higher than that screen, then moved only as far as it must to lie
// inside it. A rectangle with no width or height counts as one pixel wide or
// high when it is looked for on the screens.
[[nodiscard]] CWindowRect FitOnScreen(const CWindowRect& rect,
                                      const std::vector<CWindowRect>& screens, std::size_t primary);

// The window system counts in device pixels, the stored rectangle too;
// windows are placed in logical pixels, `ratio` device pixels each (a scale
// factor of 2 makes a stored 1200 x 900 a logical 600 x 450). Each
// coordinate is rounded to the nearest whole pixel, so a rectangle taken to
// logical pixels and back is the same at every later round trip; `ratio`
// must be at least 1.
[[nodiscard]] CWindowRect ToLogicalPixels(const CWindowRect& device, double ratio);
[[nodiscard]] CWindowRect ToDevicePixels(const CWindowRect& logical, double ratio);

// The window's client rectangle that puts its outer frame at `outer`, given
// where the client and the outer frame are now: the frame keeps its margins
// (the window manager's title bar and borders) on every side.
[[nodiscard]] CWindowRect ClientForOuter(const CWindowRect& outer, const CWindowRect& client,
                                         const CWindowRect& frame);
