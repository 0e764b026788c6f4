// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the keyboard goes once a message box or dialog has gone, or once
// work that disabled the browser has ended. Window managers differ in what
// they give the focus back to, and with none nobody does: the program
// decides itself, from what had the keys before.
struct CKeysBefore {
    // The control that had the keys is still shown and enabled.
    bool m_bControlUsable = false;
    // The child window that was active is still open.
    bool m_bChildOpen = false;
    // A child window that opened meanwhile is the active one now (a viewer
    // that a double-click opened).
    bool m_bNewChildActive = false;
};

enum class EKeysReturn {
    Control,  // the control that had them
    Child,    // the child window that was active, on its own control
    NewChild, // the child that opened meanwhile keeps them
    Frame,    // the main window, on its active child if any
};

[[nodiscard]] EKeysReturn KeysReturnTo(const CKeysBefore& before);
