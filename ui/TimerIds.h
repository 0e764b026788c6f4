// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timers of the program, by their numbers.
enum ETimerId : int {
    IDT_BUSY_BLINK = 111, // alternates the busy status text
};
constexpr int BUSY_BLINK_INTERVAL_MS = 250;
