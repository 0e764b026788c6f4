// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The lock keys whose state the status bar's indicators show.
struct CLockKeys {
    bool m_bCapsLock = false;
    bool m_bNumLock = false;
    bool m_bScrollLock = false;

    bool operator==(const CLockKeys&) const = default;
};

// The lock keys as the modifier state of an X11 key event reports them: the
// Lock bit is Caps Lock and Mod2 is Num Lock in the usual X keyboard maps.
// Scroll Lock is no modifier there, so it always reads as off.
[[nodiscard]] CLockKeys LockKeysFromX11State(std::uint32_t state);
