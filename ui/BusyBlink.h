// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The busy text's blink while long work runs: each tick shows the busy
// text and the empty text in turn. The program has one blink, whatever work
// runs, and it keeps its state from one busy period to the next, so a
// period starts where the last one stopped.
class CBusyBlink {
public:
    // One tick: when the flag is on (anything but 0) the busy text, and the
    // flag goes to 0; otherwise the empty text, and the flag goes to 1.
    [[nodiscard]] const char* Tick();
    [[nodiscard]] std::int16_t State() const { return m_bStatusBlink; }

private:
    std::int16_t m_bStatusBlink = 0;
};
