#pragma once

#include <QIcon>
#include <QPixmap>
#include <QUrl>

#include <cstdint>

// The program's own pixel art, by resource number, loaded once and cached.

// A list bitmap (18 x 16, white ground) by its IDB_ number; a null pixmap for
// a number that names none.
[[nodiscard]] const QPixmap& ResourceBitmap(std::uint16_t id);

// The toolbar strip: 176 x 15, one 16 x 15 image per button.
[[nodiscard]] const QPixmap& ToolbarStrip();

// The program's icon (icon 2), for the windows and the About box.
[[nodiscard]] QIcon ProgramIcon();

// The help pages' contents page.
[[nodiscard]] QUrl HelpContentsUrl();
