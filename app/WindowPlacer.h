// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowRect.h"

#include <QRect>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Puts a top-level window where the settings say its outer frame stood.
// Until the window manager has framed the window its margins are not known:
// the client takes the outer rectangle first, and the window is moved by
// what its frame is off once it is shown; a window manager that keeps moving
// it elsewhere gets a few tries. The window may then be maximised, as it was
// closed.
class CWindowPlacer {
public:
    // placed runs once the window stands where it goes (or the window
    // manager keeps it elsewhere). window must outlive the placer.
    CWindowPlacer(QWidget& window, std::function<void()> placed);

    // Every screen's area without panels, in device pixels, and which of
    // them is the primary one.
    [[nodiscard]] static std::vector<CWindowRect> ScreenRects(std::size_t& primary);

    // Places the window so that its outer frame is `stored` (device pixels).
    void Place(const CWindowRect& stored);
    // Maximises the window once it is placed.
    void MaximiseWhenPlaced(bool maximise) { m_bMaximiseWhenPlaced = maximise; }
    // The window moved, was resized or shown: corrects it while it is being
    // placed.
    void Check();
    // Where the window stands for the user, in device pixels: where it is
    // going while it is being placed, else its outer frame.
    [[nodiscard]] CWindowRect OuterRect() const;
    // The window is closing: it is placed no more.
    void Stop() { m_placeAt.reset(); }

private:
    static constexpr int MAX_PLACEMENT_TRIES = 4;

    QWidget& m_window;
    std::function<void()> m_placed;
    // The outer frame the window is being placed at, in logical pixels,
    // until it stands there.
    std::optional<QRect> m_placeAt;
    int m_nPlacementTries = 0;
    bool m_bMaximiseWhenPlaced = false;
};
