// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeysReturn.h"

// Takes the first that holds: new active child, usable control, earlier child, and otherwise the
// frame.
EKeysReturn KeysReturnTo(const CKeysBefore& before) {
    if (before.m_bNewChildActive)
        return EKeysReturn::NewChild;
    if (before.m_bControlUsable)
        return EKeysReturn::Control;
    return before.m_bChildOpen ? EKeysReturn::Child : EKeysReturn::Frame;
}
