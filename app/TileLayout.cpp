// SPDX-License-Identifier: GPL-3.0-or-later
#include "TileLayout.h"

#include <algorithm>

// Computes where child windows go when tiled or cascaded, from the count and the client area
// alone, touching no window. Tiling cuts one side of the area at proportional points; cascading
// first settles how many steps fit and one common size, then shifts each window by its place. The
// two functions share no state.
QList<QRect> TileRects(qsizetype count, const QRect& area, ETileDirection direction) {
    QList<QRect> rects;
    if (count <= 0) {
        return rects;
    }
    rects.reserve(count);
    const bool horizontal = direction == ETileDirection::Horizontal;
    const qsizetype length = horizontal ? area.height() : area.width();
    for (qsizetype i = 0; i < count; ++i) {
        // Cutting at i * length / count spreads the remainder over the tiles.
        const int from = static_cast<int>(i * length / count);
        // Each tile ends where the next begins: a length of 100 for three tiles is cut at 0, 33,
        // 66 and 100, giving 33, 33 and 34.
        const int to = static_cast<int>((i + 1) * length / count);
        if (horizontal) {
            rects.append(QRect(area.left(), area.top() + from, area.width(), to - from));
        } else {
            rects.append(QRect(area.left() + from, area.top(), to - from, area.height()));
        }
    }
    return rects;
}

QList<QRect> CascadeRects(qsizetype count, const QRect& area, int step) {
    QList<QRect> rects;
    if (count <= 0) {
        return rects;
    }
    // A step of 0 would divide by zero below.
    step = std::max(step, 1);
    // How many places fit while a window keeps half the area's size.
    const int freeWidth = area.width() - area.width() / 2;
    const int freeHeight = area.height() - area.height() / 2;
    // For 20 windows in 800 x 600 with step 20, 300 / 20 + 1 gives 16 places, an offset of 300 and
    // a size of 500 x 300; window 16 is back at the top left.
    const qsizetype places = std::min<qsizetype>(count, std::min(freeWidth, freeHeight) / step + 1);
    const int offset = static_cast<int>(places - 1) * step;
    const QSize size(area.width() - offset, area.height() - offset);
    rects.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const int shift = static_cast<int>(i % places) * step;
        rects.append(QRect(area.topLeft() + QPoint(shift, shift), size));
    }
    return rects;
}
