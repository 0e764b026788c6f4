#include "TileLayout.h"

QList<QRect> TileRects(qsizetype count, const QRect& area, TileDirection direction) {
    QList<QRect> rects;
    if (count <= 0) {
        return rects;
    }
    rects.reserve(count);
    const bool horizontal = direction == TileDirection::Horizontal;
    const qsizetype length = horizontal ? area.height() : area.width();
    for (qsizetype i = 0; i < count; ++i) {
        // Cutting at i * length / count spreads the remainder over the tiles.
        const int from = static_cast<int>(i * length / count);
        const int to = static_cast<int>((i + 1) * length / count);
        if (horizontal) {
            rects.append(QRect(area.left(), area.top() + from, area.width(), to - from));
        } else {
            rects.append(QRect(area.left() + from, area.top(), to - from, area.height()));
        }
    }
    return rects;
}
