// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "Baseline.h"
#include "BenchStore.h"
#include "ListFigures.h"
#include "SelectFigures.h"

#include <cstddef>

class CMailBrowserApp;

// The browser's figures, taken with the program's own main frame on the
// bench store.
struct CBrowserFigures {
    // View > EMail Browser until the browser is shown and painted, against
    // listing the directories and reading the first 4 KiB of every file.
    CPairedTimes open;
    CBaselineResult baseline;
    std::size_t entries = 0;    // entries the browser kept
    int correspondentLines = 0; // lines the browser opened with
    CScrollFigure scroll;       // through the correspondent lines
    CExpansionFigures expansions;
    // View > Refresh with the largest group open, until painted, against
    // opening the browser (View command until painted).
    CPairedTimes refreshKeepOpen;
    // With every line open: the selection stepped, messages marked.
    CSelectFigures selection;
};

// Starts the main frame on the store, opens and closes the browser `runs` times
// alternating with the baseline, then opens it once more to scroll through it
// and to open and close the largest group, and then refreshes it with the
// largest group open, alternating with opening it anew; last, it opens
// every line and steps the selection and marks messages. Needs the application
// object, which main makes. Throws std::runtime_error when the browser does not
// list every message, the program shows a message box, or a window is not
// painted within ten seconds.
[[nodiscard]] CBrowserFigures MeasureBrowserFigures(CMailBrowserApp& app, const CBenchStore& store,
                                                    int runs);
