// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlyphRow.h"

class CListLine;

// The bitmaps a line of the browser's list is drawn with, left to right,
// derived from the line and the lines it hangs under. A column for each
// level above the line: blank, or a vertical line where the line's parent
// at that level has a later sibling (the top-level lines are not joined, so
// the first column is always blank). Then the node: the plus or minus box of
// a closed or open folder line (a root box at the top level), the tee of a
// line with a later sibling or the corner of the last; a top-level line that
// is no folder has none. Then the open or closed folder on a folder line,
// and the line's icon, or the tick in its place on a marked line.
[[nodiscard]] CGlyphRow LineGlyphs(const CListLine& line);
