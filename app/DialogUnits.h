// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

// Dialog boxes are laid out in dialog units, as their templates give them:
// one horizontal unit is a quarter of the dialog font's average character
// width, one vertical unit an eighth of its height.
struct CDialogBaseUnits {
    int m_nCx = 0; // average width of the letters A to Z and a to z, in pixels
    int m_nCy = 0; // character height, in pixels

    bool operator==(const CDialogBaseUnits&) const = default;
};

// The font of every dialog: 8 points of the Arial-metric Liberation Sans,
// standing in for "MS Sans Serif", which this system does not have.
[[nodiscard]] QFont DialogFont();

[[nodiscard]] CDialogBaseUnits DialogBaseUnits(const QFont& font);

// A rectangle in dialog units in pixels: x and width times cx / 4, y and
// height times cy / 8, each rounded to the nearest pixel.
[[nodiscard]] QRect MapDialogRect(const QRect& units, CDialogBaseUnits base);

// Where a dialog positioned at `units` appears: template positions count
// from the top left of the owner's client area, which in a main window lies
// below its menu bar. Without an owner they count from the screen's corner.
[[nodiscard]] QPoint DialogPosition(const QWidget* owner, QPoint units, CDialogBaseUnits base);
