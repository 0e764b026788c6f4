// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "LineKinds.h"
#include "PaintWatch.h"

#include <cstdint>
#include <string>

class CBrowserWnd;
class CMessageList;

// The steps the list figures are made of.

// The first line at or after `from` of this kind and text. Throws
// std::runtime_error when there is none.
[[nodiscard]] int LineOf(const CMessageList& list, ELineKind kind, const std::string& text,
                         int from);

// Lets events run until the list is drawn again. The view is asked to draw,
// so that a change it does not show still ends in a paint.
void Redrawn(CBrowserWnd& browser, CPaintWatch& paints, const std::string& what);

// Milliseconds from act() until the list is drawn again.
template <typename Act>
double Timed(CBrowserWnd& browser, CPaintWatch& paints, const std::string& what, Act act) {
    paints.Reset();
    const CStopwatch watch;
    act();
    Redrawn(browser, paints, what);
    return watch.Milliseconds();
}
