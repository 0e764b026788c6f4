// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

// Keeps commands off half-built entries and lines: long work (building or
// rebuilding the browser, expanding a group) may nest, and while any of it
// runs, the actions that would touch its state wait until the outermost
// work has ended. A close asked for meanwhile waits the same way, once.
class CWorkGuard {
public:
    // Returns true when this begins the outermost work.
    [[nodiscard]] bool Begin();
    // Ends the work that the last Begin began; returns true when that was
    // the outermost, so that the deferred actions are due.
    [[nodiscard]] bool End();
    [[nodiscard]] bool IsRunning() const { return m_nDepth > 0; }

    // Runs `action` now when no work runs; otherwise keeps it, in order,
    // until TakeDeferred.
    void After(std::function<void()> action);
    // The actions kept while work ran, in the order they came; the guard
    // holds none afterwards. The caller runs them once the work's own calls
    // have returned.
    [[nodiscard]] std::vector<std::function<void()>> TakeDeferred();

    // A close that came while work ran: `close` is kept to run after the
    // work, unless a close is kept already.
    void DeferClose(std::function<void()> close);
    [[nodiscard]] bool IsCloseDeferred() const { return m_bCloseDeferred; }

private:
    int m_nDepth = 0;
    std::vector<std::function<void()>> m_deferred;
    bool m_bCloseDeferred = false;
};
