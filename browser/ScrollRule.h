// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The first visible line after `inserted` lines were put below the line
// `opened`, with `top` the first visible line and `visible` whole lines in
// view: the view moves just far enough to show every new line, but never so
// far that the opened line leaves the top; when the new lines do not all
// fit, the opened line becomes the top line. Answers top when nothing moves.
[[nodiscard]] int TopIndexAfterOpening(int top, int visible, int opened, int inserted);
