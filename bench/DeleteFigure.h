// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BenchStore.h"

class CMailBrowserApp;

// Messages delete_1000_ms deletes in each run.
inline constexpr int DELETE_FIGURE_MARKED = 1000;

// Delete on marked messages, half of their lines shown and half hidden in
// closed groups: the median over the runs of the button's command, with its
// question answered Yes, until the list is painted again.
struct CDeleteFigure {
    double ms = 0;
    // A copy of each marked file, made beside it, removed in a plain loop
    // before each run: what the disk alone takes in the same directories.
    double baselineMs = 0;
    int marked = 0; // in each run
    int shown = 0;  // of them with a line shown, in the last run
};

// Runs on a copy of the store, since Delete removes files: up to mostMarked
// messages of other correspondents than the largest group's in each run,
// after one untimed run. Throws std::runtime_error when too few messages
// can be marked, Delete leaves a marked message behind, the program shows a
// message box, or the list is not painted within ten seconds.
[[nodiscard]] CDeleteFigure MeasureDelete(CMailBrowserApp& app, const CBenchStore& store, int runs,
                                          int mostMarked);
