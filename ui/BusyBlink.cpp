// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusyBlink.h"

#include "StatusTexts.h"

// Alternates the flag between two states: starting from 1, the ticks give the busy text, "", the
// busy text again.
const char* BusyBlinkTick(std::int16_t& bStatusBlink) {
    if (bStatusBlink != 0) {
        bStatusBlink = 0;
        return BUSY_MESSAGE;
    }
    bStatusBlink = 1;
    return "";
}
