// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QUrl>
#include <cstdint>

// The program's own pixel art, by resource number, loaded once and cached.
// A QGuiApplication must exist before the first call of any of these.
//
// The list bitmaps are 18 x 16 on a white ground, drawn in the classic
// 16-colour palette. Tree connectors are dotted in black (0, 0, 0):
// - the vertical connector runs through column 9, black on the even rows
//   (0, 2, ..., 14), white on the odd rows, so cells stacked 16 rows apart
//   continue one another's dots;
// - the mid-height branch runs along row 8, black on the odd columns from 9
//   to 17, so it ends black at the right edge; folder, envelope and tick
//   pictures start at column 1, leaving column 0 white as the next dot gap;
// - the plus and minus boxes are 9 x 9, framed in grey, centred on (9, 8);
//   the non-root ones have the connector above them (rows 0 and 2);
// - the open folder has one dot at (9, 14) that leads down to its children.

// A bitmap by its resource number: a list bitmap (IDB_...) or the toolbar
// strip (IDR_MAINFRAME); a null pixmap for a number that names none.
[[nodiscard]] const QPixmap& ResourceBitmap(std::uint16_t id);

// The toolbar strip: 176 x 15, one 16 x 15 image per button.
[[nodiscard]] const QPixmap& ToolbarStrip();

// The program's icon, for the windows and the About box.
[[nodiscard]] QIcon ProgramIcon();

// The help pages' contents page.
[[nodiscard]] QUrl HelpContentsUrl();
// One help page by its file name ("viewer.html").
[[nodiscard]] QUrl HelpPageUrl(const QString& page);
