// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The first visible line after `inserted` lines were put below the line
// `opened`, with `top` the first visible line and `visible` whole lines in
// view: the view moves just far enough to show every new line, but never so
// far that the opened line leaves the top; when the new lines do not all
// fit, the opened line becomes the top line. Answers top when nothing moves.
[[nodiscard]] int TopIndexAfterOpening(int top, int visible, int opened, int inserted);

// The first visible line once `line` is scrolled into view, with `top` the
// first visible line and `visible` whole lines in view: a line above the
// view becomes the top line, one below it the bottom line; answers top when
// the line is in view already.
[[nodiscard]] int TopIndexShowing(int top, int visible, int line);

// How many whole lines of lineHeight pixels an area of height pixels shows;
// none for a negative height or a line without height. A page step moves
// one line less than that.
[[nodiscard]] int WholeLines(int height, int lineHeight);
