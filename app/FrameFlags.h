// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The main frame's own flags, 16-bit as the program keeps them, anything but
// 0 counting as on: whether View > EMail Browser may build a browser, and
// whether the browser window exists. The frame asks BrowserOpen alone
// whether the browser is open.
class CFrameFlags {
public:
    // 0 only while the browser window is being built.
    [[nodiscard]] std::int16_t BrowserEnabled() const { return m_bBrowserEnabled; }
    void SetBrowserEnabled(std::int16_t flag) { m_bBrowserEnabled = flag; }

    // 1 from the moment the browser window has been built until it closes.
    [[nodiscard]] std::int16_t BrowserOpen() const { return m_bBrowserOpen; }
    void SetBrowserOpen(std::int16_t flag) { m_bBrowserOpen = flag; }

private:
    std::int16_t m_bBrowserEnabled = 1;
    std::int16_t m_bBrowserOpen = 0;
};
