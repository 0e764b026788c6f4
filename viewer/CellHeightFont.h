// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// A font asked for by its cell height, as the windows of this program ask
// for "Arial" 16 pixels high: the largest pixel size whose ascent plus
// descent fits the height. Asking for a pixel size of 16 instead would give
// letters about an eighth larger, and the header labels would run into the
// fields beside them.
[[nodiscard]] QFont CellHeightFont(const QString& family, int cellHeight);
