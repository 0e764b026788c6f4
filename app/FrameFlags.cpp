// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameFlags.h"

#include "BusyBlink.h"

// Hands the blink flag to BusyBlinkTick and returns its text.
const char* CFrameFlags::BlinkTick() {
    return BusyBlinkTick(m_bStatusBlink);
}
