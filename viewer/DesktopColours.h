// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

// The colours the program's painted windows and dialogs draw in. Left to
// itself the program has its classic look: light grey grounds with black
// text. Where the desktop gives a palette of its own (a dark or a high
// contrast scheme, or any other), every ground and text follows it: the
// painted windows and the dialogs its Window and WindowText, the list and
// the fields its Base and Text.
[[nodiscard]] bool UsesDesktopColours();

// The ground and the text of a painted window (the browser's band, the
// viewer's header) and of a dialog, from palette when the desktop gives one.
[[nodiscard]] QColor PaintedGround(const QPalette& palette);
[[nodiscard]] QColor PaintedText(const QPalette& palette);

// The application's palette with the classic dialog colours, or as it is
// where the desktop gives one.
[[nodiscard]] QPalette DialogPalette();
