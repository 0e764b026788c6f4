// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Opening viewers on large messages, from the call to the body painted.
struct CViewerFigures {
    double openSmallMs = 0;      // median over the runs, the 1 MiB message
    double openLargeMs = 0;      // median over the runs, the 10 MiB message
    double readLargeMs = 0;      // median, reading and converting the 10 MiB message alone
    double wholeLargeMs = 0;     // median, from the call to the whole 10 MiB text in the body
    double scrollLargeMaxMs = 0; // the slowest scroll step in the 10 MiB message
    int scrollSteps = 0;
    double openOneLineMs = 0;      // median over the runs, the 10 MiB message of one line
    double scrollOneLineMaxMs = 0; // the slowest scroll step in it
    [[nodiscard]] double OpenOverReadLarge() const { return openLargeMs / readLargeMs; }
};

// Opens each message `runs` times in a QMdiArea, the large one alternating
// with reading and converting it alone, then scrolls through the large one
// and the one of one line once their whole texts are in. Needs the
// application object, which main makes.
// Throws std::runtime_error when a viewer does not open or is not painted
// within ten seconds.
[[nodiscard]] CViewerFigures MeasureViewerFigures(const std::string& smallPath,
                                                  const std::string& largePath,
                                                  const std::string& oneLinePath, int runs);
