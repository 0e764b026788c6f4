#pragma once

#include <QList>
#include <QRect>

// How the Window menu's tiling shares the client area among `count` child
// windows. Horizontal tiling stacks them one above the other, each as wide as
// the area; vertical tiling sets them side by side, each as high as the area.
// The rectangles cover the area exactly, in order from the top or the left;
// sizes differ by at most one pixel. No windows give no rectangles.
enum class TileDirection { Horizontal, Vertical };

[[nodiscard]] QList<QRect> TileRects(qsizetype count, const QRect& area, TileDirection direction);
