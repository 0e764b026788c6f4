// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopColours.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

const QColor kClassicGround(192, 192, 192);
const QColor kClassicText(0, 0, 0);

} // namespace

bool UsesDesktopColours() {
    // The application's palette is the style's own unless the desktop's
    // theme, or whoever starts the program, sets another.
    return QApplication::palette() != QApplication::style()->standardPalette();
}

QColor PaintedGround(const QPalette& palette) {
    return UsesDesktopColours() ? palette.color(QPalette::Window) : kClassicGround;
}

QColor PaintedText(const QPalette& palette) {
    return UsesDesktopColours() ? palette.color(QPalette::WindowText) : kClassicText;
}

QPalette DialogPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, PaintedGround(palette));
    palette.setColor(QPalette::WindowText, PaintedText(palette));
    return palette;
}
