// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacer.h"

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int16_t ToCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

CWindowRect ToWindowRect(const QRect& rect) {
    // Right and bottom are the coordinates just past the window.
    return CWindowRect{ToCoordinate(rect.x()), ToCoordinate(rect.y()),
                       ToCoordinate(rect.x() + rect.width()),
                       ToCoordinate(rect.y() + rect.height())};
}

QRect ToQRect(const CWindowRect& rect) {
    return QRect(rect.m_nLeft, rect.m_nTop, rect.m_nRight - rect.m_nLeft,
                 rect.m_nBottom - rect.m_nTop);
}

// Device pixels per logical pixel. The program runs with one scale factor
// for all screens, so the primary screen's holds everywhere.
double PixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

} // namespace

CWindowPlacer::CWindowPlacer(QWidget& window, std::function<void()> placed)
    : m_window(window), m_placed(std::move(placed)) {}

std::vector<CWindowRect> CWindowPlacer::ScreenRects(std::size_t& primary) {
    std::vector<CWindowRect> rects;
    primary = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) {
            primary = rects.size();
        }
        rects.push_back(ToDevicePixels(ToWindowRect(screen->availableGeometry()), PixelRatio()));
    }
    return rects;
}

void CWindowPlacer::Place(const CWindowRect& stored) {
    m_placeAt = ToQRect(ToLogicalPixels(stored, PixelRatio()));
    m_nPlacementTries = 0;
    m_window.setGeometry(m_placeAt.value());
}

void CWindowPlacer::Check() {
    if (!m_placeAt || m_window.windowHandle() == nullptr || !m_window.windowHandle()->isExposed() ||
        m_window.windowState() != Qt::WindowNoState) {
        return;
    }
    const QRect frame = m_window.frameGeometry();
    if (frame != m_placeAt.value() && m_nPlacementTries < MAX_PLACEMENT_TRIES) {
        ++m_nPlacementTries;
        m_window.setGeometry(
            ToQRect(ClientForOuter(ToWindowRect(m_placeAt.value()),
                                   ToWindowRect(m_window.geometry()), ToWindowRect(frame))));
        return;
    }
    // Placed, or the window manager keeps it elsewhere: it stays there.
    m_placeAt.reset();
    if (m_bMaximiseWhenPlaced) {
        m_bMaximiseWhenPlaced = false;
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }
    m_placed();
}

CWindowRect CWindowPlacer::OuterRect() const {
    // Closed before the window manager let it reach its place: the place it
    // was going to is where it stands for the user.
    return ToDevicePixels(ToWindowRect(m_placeAt.value_or(m_window.frameGeometry())), PixelRatio());
}
