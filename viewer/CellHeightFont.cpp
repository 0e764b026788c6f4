// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellHeightFont.h"

#include <QFontMetrics>

// Starts with the cell height as pixel size and steps down by one until the measured height fits.
// The loop stops at 1, even if that is still too high.
QFont CellHeightFont(const QString& family, int cellHeight) {
    QFont font(family);
    font.setWeight(QFont::Normal);
    int pixelSize = cellHeight;
    font.setPixelSize(pixelSize);
    while (pixelSize > 1 && QFontMetrics(font).height() > cellHeight) {
        font.setPixelSize(--pixelSize);
    }
    return font;
}
