// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t ToCoordinate(long value) {
    return static_cast<std::int16_t>(std::clamp<long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Negative when the edges are out of order, so the rectangle has to be normalised first.
int Width(const CWindowRect& rect) {
    return rect.m_nRight - rect.m_nLeft;
}

int Height(const CWindowRect& rect) {
    return rect.m_nBottom - rect.m_nTop;
}

// The length of [first, first + length) that lies in [low, high); an empty
// extent counts as one pixel.
long Overlap(int first, int length, int low, int high) {
    // Extents that do not meet give a negative difference, which becomes 0; otherwise two negative
    // lengths would multiply to a positive area in OverlapArea. For example, first 700 and length
    // 200 against [0, 800) give 800 - 700 = 100.
    return std::max(0, std::min(first + std::max(length, 1), high) - std::max(first, low));
}

long OverlapArea(const CWindowRect& rect, const CWindowRect& screen) {
    return Overlap(rect.m_nLeft, Width(rect), screen.m_nLeft, screen.m_nRight) *
           Overlap(rect.m_nTop, Height(rect), screen.m_nTop, screen.m_nBottom);
}

// Edges may coincide with the screen's, so a rectangle that fills a screen exactly counts as
// inside it.
bool Inside(const CWindowRect& rect, const CWindowRect& screen) {
    return rect.m_nLeft >= screen.m_nLeft && rect.m_nRight <= screen.m_nRight &&
           rect.m_nTop >= screen.m_nTop && rect.m_nBottom <= screen.m_nBottom;
}

// [first, first + length) within [low, high): no longer than it, and moved
// only as far as it must. Returns the new first and length.
std::pair<int, int> FitExtent(int first, int length, int low, int high) {
    const int fitted = std::min(length, std::max(high - low, 0));
    // The inner max keeps the upper bound from falling below `low`, which std::clamp does not
    // allow. In [0, 800), a first of 700 with length 200 moves to 600, and a length of 900 is cut
    // to 800 and starts at 0.
    return {std::clamp(first, low, std::max(low, high - fitted)), fitted};
}

// std::lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
std::int16_t Scaled(std::int16_t value, double factor) {
    return ToCoordinate(std::lround(value * factor));
}

// Each edge is scaled by itself, not the width and height, so a size can differ by a pixel from
// its own scaled value: by 0.5, edges 1 and 4 become 1 and 2, a width of 1.
CWindowRect Scaled(const CWindowRect& rect, double factor) {
    return CWindowRect{Scaled(rect.m_nLeft, factor), Scaled(rect.m_nTop, factor),
                       Scaled(rect.m_nRight, factor), Scaled(rect.m_nBottom, factor)};
}

} // namespace

CWindowRect Normalised(const CWindowRect& rect) {
    return CWindowRect{std::min(rect.m_nLeft, rect.m_nRight), std::min(rect.m_nTop, rect.m_nBottom),
                       std::max(rect.m_nLeft, rect.m_nRight),
                       std::max(rect.m_nTop, rect.m_nBottom)};
}

CWindowRect FitOnScreen(const CWindowRect& stored, const std::vector<CWindowRect>& screens,
                        std::size_t primary) {
    const CWindowRect rect = Normalised(stored);
    // An empty list ends here too, since no index is below a size of 0; past this point
    // `screens[primary]` is valid.
    if (primary >= screens.size()) {
        return rect;
    }
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const CWindowRect& screen) { return Inside(rect, screen); })) {
        return rect;
    }
    std::size_t target = primary;
    long shown = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const long area = OverlapArea(rect, screens[i]);
        // Strictly greater, so the primary screen stays the target while no area is shown, and of
        // two screens that show equally much the earlier in the list wins.
        if (area > shown) {
            shown = area;
            target = i;
        }
    }
    const CWindowRect& screen = screens[target];
    // The two directions are fitted independently: a window too wide but not too high keeps its
    // height.
    const auto [left, width] =
        FitExtent(rect.m_nLeft, Width(rect), screen.m_nLeft, screen.m_nRight);
    const auto [top, height] =
        FitExtent(rect.m_nTop, Height(rect), screen.m_nTop, screen.m_nBottom);
    return CWindowRect{ToCoordinate(left), ToCoordinate(top), ToCoordinate(left + width),
                       ToCoordinate(top + height)};
}

CWindowRect ToLogicalPixels(const CWindowRect& device, double ratio) {
    return Scaled(device, 1.0 / ratio);
}

CWindowRect ToDevicePixels(const CWindowRect& logical, double ratio) {
    return Scaled(logical, ratio);
}

// Each margin is the present distance between frame and client. With the frame's top at 50 and the
// client's at 80, an outer top of 0 puts the client's top at 30; on the right and bottom the
// margin is subtracted instead.
CWindowRect ClientForOuter(const CWindowRect& outer, const CWindowRect& client,
                           const CWindowRect& frame) {
    return CWindowRect{ToCoordinate(outer.m_nLeft + (client.m_nLeft - frame.m_nLeft)),
                       ToCoordinate(outer.m_nTop + (client.m_nTop - frame.m_nTop)),
                       ToCoordinate(outer.m_nRight - (frame.m_nRight - client.m_nRight)),
                       ToCoordinate(outer.m_nBottom - (frame.m_nBottom - client.m_nBottom))};
}
