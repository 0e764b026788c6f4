#include "FrameFlags.h"

#include "BusyBlink.h"

const char* CFrameFlags::BlinkTick() {
    return BusyBlinkTick(m_bStatusBlink);
}
