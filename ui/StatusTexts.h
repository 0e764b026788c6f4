// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the status bar's message pane.

// The idle text, shown whenever no work runs.
inline constexpr const char* IDLE_MESSAGE = "Ready";
// The busy text that blinks while mail is scanned and sorted.
inline constexpr const char* BUSY_MESSAGE = "Sorting mail -- please wait.";
