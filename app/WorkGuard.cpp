// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkGuard.h"

#include <utility>

bool CWorkGuard::Begin() {
    return m_nDepth++ == 0;
}

bool CWorkGuard::End() {
    return --m_nDepth <= 0;
}

void CWorkGuard::After(std::function<void()> action) {
    if (IsRunning())
        m_deferred.push_back(std::move(action));
    else
        action();
}

std::vector<std::function<void()>> CWorkGuard::TakeDeferred() {
    // The member is emptied before any action runs, so an action that calls After cannot change
    // the list its caller is walking.
    return std::exchange(m_deferred, {});
}

void CWorkGuard::DeferClose(std::function<void()> close) {
    if (m_bCloseDeferred)
        return;
    // Set before After, which may run the action at once; set later, the flag would stay on after
    // the close had run.
    m_bCloseDeferred = true;
    After([this, close = std::move(close)] {
        // Cleared first, so that `close` itself can lead to a new deferred close.
        m_bCloseDeferred = false;
        close();
    });
}
