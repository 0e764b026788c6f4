// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame a window manager draws around a window, in pixels: the width
// of each side, the title bar included in the top.
struct CFrameExtents {
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
};

// The width a window's client area needs so that the window manager shows
// its caption whole: the caption's text (captionWidth pixels), and beside it
// in the title bar the window's icon and three buttons, each about as wide
// as the bar is high, and some room around them; less the frame's sides,
// which stand outside the client area. 0 when there is no title bar.
[[nodiscard]] int ClientWidthForCaption(int captionWidth, const CFrameExtents& frame);
