#pragma once

#include "WindowRect.h"

#include <cstddef>
#include <vector>

// The main window's placement as the settings hold it: its outer rectangle
// in the normal state, and whether it was maximised.
struct CWindowPlacement {
    CWindowRect rect;
    bool maximised = false;

    bool operator==(const CWindowPlacement&) const = default;
};

// Keeps the main window reachable at start-up. A stored rectangle that
// shares no pixel with any screen (a monitor was unplugged, the file was
// edited) is moved, keeping its size, to the nearest place inside the primary
// screen; a rectangle that overlaps some screen, however little, is returned
// unchanged. `screens` holds every screen's rectangle and `primary` indexes
// the primary one; with no screens (or a bad index) nothing is moved. A
// rectangle with no width or height counts as one pixel wide or high.
[[nodiscard]] CWindowRect
KeepOnScreen(const CWindowRect& rect, const std::vector<CWindowRect>& screens, std::size_t primary);
