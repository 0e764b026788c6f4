// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CBrowserWnd;
class CPaintWatch;

// The selection moved and messages marked in a long list, as a user does
// it with the keys, each key press sent to the list's view.
struct CSelectFigures {
    double stepMaxMs = 0; // the slowest Down step of a pass, the median over the passes
    int steps = 0;        // in each pass
    int lines = 0;        // the list's lines
    double markMs = 0;    // `marks` messages marked one by one with Space and Down
    int marks = 0;
    // Shift+End from the first message line and Space: every message
    // marked at once, until painted.
    double markAllMs = 0;
    int markedAll = 0; // the messages that marked
};

// Every correspondent's line of the open browser opened with all below it
// (the '*' key on each), from the last up. Throws std::runtime_error when
// the list is not painted within ten seconds.
void OpenEveryLine(CBrowserWnd& browser, CPaintWatch& paints);

// From the middle of the list, `runs` passes of Down steps, each until
// painted; then, when marks is above 0, every message line from the first
// one on picked with Shift+End and marked with Space, until painted, and
// cleared again with Space; then that many message lines from the first one
// on marked with Space, each followed by Down and a pass of the event loop,
// until the list is painted; those marks stay. Throws std::runtime_error when
// the list holds too few message lines, a mark is missing, or the list is not
// painted within ten seconds.
[[nodiscard]] CSelectFigures MeasureSelection(CBrowserWnd& browser, CPaintWatch& paints, int runs,
                                              int marks);
