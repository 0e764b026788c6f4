// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

// How the Window menu's tiling shares the client area among `count` child
// windows. Horizontal tiling stacks them one above the other, each as wide as
// the area; vertical tiling sets them side by side, each as high as the area.
// The rectangles cover the area exactly, in order from the top or the left;
// sizes differ by at most one pixel. No windows give no rectangles.
enum class ETileDirection { Horizontal, Vertical };

[[nodiscard]] QList<QRect> TileRects(qsizetype count, const QRect& area, ETileDirection direction);

// How Cascade stacks `count` child windows in the client area: each one
// `step` pixels right of and below the one before (a caption's height), all
// of one size, as large as the area leaves once the last one is placed. So
// that none becomes smaller than half the area, the stack starts again at
// the top left when it would run further. In order from the back to the
// front.
[[nodiscard]] QList<QRect> CascadeRects(qsizetype count, const QRect& area, int step);
