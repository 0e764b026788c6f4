// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One tick of the busy indication. `bStatusBlink` is the flag the main frame
// keeps from tick to tick (and from one busy period to the next): when it is
// on (anything but 0) the tick shows the busy text and sets it to 0;
// otherwise the tick shows the empty text and sets it to 1. Returns the
// status text to show.
[[nodiscard]] const char* BusyBlinkTick(std::int16_t& bStatusBlink);
