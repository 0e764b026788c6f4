// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

class CBrowserWnd;
class CPaintWatch;

// Opening and closing lines of the open browser, each from the call until
// the list is painted again, the median over the runs.
struct CExpansionFigures {
    double expandCorrespondentMs = 0; // the correspondent's line opened
    double expandGroupMs = 0;         // its "Mail from NAME:" line opened
    double collapseGroupMs = 0;       // that line closed again
    int groupLines = 0;               // message lines the group's opening added
    std::int64_t groupBytes = 0;      // the heap they added, in a round of its own
};

// Opens the line of `correspondent`, then the group of the messages from
// them, which must hold groupSize messages, then closes the group and the
// correspondent again: one untimed round, `runs` timed ones, then one that
// counts the heap. Throws std::runtime_error when a line is missing, the
// group holds another count of messages, or the list is not painted within
// ten seconds.
[[nodiscard]] CExpansionFigures MeasureExpansions(CBrowserWnd& browser, CPaintWatch& paints,
                                                  const std::string& correspondent, int groupSize,
                                                  int runs);

// Scrolling the list from the top to the bottom a page at a time, each
// step until painted.
struct CScrollFigure {
    double slowestMs = 0; // the slowest step of a pass, the median over the passes
    double worstMs = 0;   // the slowest step of all
    double medianMs = 0;  // the median step
    int steps = 0;        // in each pass
    int pageLines = 0;    // whole lines the list shows
};
// Scrolls through the list `runs` times. Throws std::runtime_error when
// the list shows no whole line, scrolling stops short of the last line, or
// the list is not painted within ten seconds.
[[nodiscard]] CScrollFigure MeasureScroll(CBrowserWnd& browser, CPaintWatch& paints, int runs);
