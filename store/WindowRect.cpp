// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRect.h"

#include <cstdio>

CWindowRect ParseWindowRect(const std::string& text) {
    int corners[4] = {0, 0, 400, 400};
    // sscanf stores each corner it converts and stops at the first part that
    // does not match, so the defaults stay for the corners it does not reach.
    (void)std::sscanf(text.c_str(), "%i,%i,%i,%i", &corners[0], &corners[1], &corners[2],
                      &corners[3]);
    return CWindowRect{static_cast<std::int16_t>(corners[0]), static_cast<std::int16_t>(corners[1]),
                       static_cast<std::int16_t>(corners[2]),
                       static_cast<std::int16_t>(corners[3])};
}

std::string FormatWindowRect(const CWindowRect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%i,%i,%i,%i", rect.m_nLeft, rect.m_nTop, rect.m_nRight,
                  rect.m_nBottom);
    return text;
}
