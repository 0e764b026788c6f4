// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// xdotool on the tests' display: real key presses through the X server, as
// the window manager and the program see a user's, and the state of other
// programs' windows. The application's events keep running while it works.
struct CXdoResult {
    int exitCode = -1; // -1: it did not end within the time
    QString out;
};

[[nodiscard]] CXdoResult XdoTool(const QStringList& arguments, int timeoutMs = 10000);

// Presses each key (xdotool's names: "ctrl+F4", "alt+w") in turn on the
// window that has the focus; returns at once, the presses arrive while the
// application's events run.
void PressKeys(const QStringList& keys);
