// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusyBlink.h"

#include "StatusTexts.h"

// The flag starts at 0, so the first tick gives the empty text, the second BUSY_MESSAGE.
const char* CBusyBlink::Tick() {
    if (m_bStatusBlink != 0) {
        m_bStatusBlink = 0;
        return BUSY_MESSAGE;
    }
    m_bStatusBlink = 1;
    return "";
}
