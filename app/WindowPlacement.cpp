#include "WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The extent [first, first + length) overlaps [low, high).
bool Overlaps(int first, int length, int low, int high) {
    return first < high && first + std::max(length, 1) > low;
}

bool Overlaps(const CWindowRect& rect, const CWindowRect& screen) {
    return Overlaps(rect.left, rect.right - rect.left, screen.left, screen.right) &&
           Overlaps(rect.top, rect.bottom - rect.top, screen.top, screen.bottom);
}

// The shift that brings [first, first + length) as far into [low, high) as
// it fits; a longer extent starts at low.
int ShiftInto(int first, int length, int low, int high) {
    const int target = std::clamp(first, low, std::max(low, high - std::max(length, 0)));
    return target - first;
}

std::int16_t ToCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

CWindowRect KeepOnScreen(const CWindowRect& rect, const std::vector<CWindowRect>& screens,
                         std::size_t primary) {
    if (primary >= screens.size()) {
        return rect;
    }
    const bool visible =
        std::any_of(screens.begin(), screens.end(),
                    [&](const CWindowRect& screen) { return Overlaps(rect, screen); });
    if (visible) {
        return rect;
    }
    const CWindowRect& screen = screens[primary];
    const int dx = ShiftInto(rect.left, rect.right - rect.left, screen.left, screen.right);
    const int dy = ShiftInto(rect.top, rect.bottom - rect.top, screen.top, screen.bottom);
    return CWindowRect{ToCoordinate(rect.left + dx), ToCoordinate(rect.top + dy),
                       ToCoordinate(rect.right + dx), ToCoordinate(rect.bottom + dy)};
}
