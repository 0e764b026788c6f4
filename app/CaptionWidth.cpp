// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionWidth.h"

#include <algorithm>

namespace {

// The icon, minimise, maximise and close, and one more for the padding
// between them and around the caption.
constexpr int TITLE_BAR_SQUARES = 5;

} // namespace

int ClientWidthForCaption(int captionWidth, const CFrameExtents& frame) {
    const int titleBar = frame.m_nTop - frame.m_nBottom;
    if (titleBar <= 0)
        return 0;
    const int outer = captionWidth + TITLE_BAR_SQUARES * titleBar;
    return std::max(0, outer - frame.m_nLeft - frame.m_nRight);
}
