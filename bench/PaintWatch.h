// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <string>

// Lets events run until done() holds. Throws std::runtime_error, naming
// `what` did not happen, after ten seconds.
void ProcessEventsUntil(const std::function<bool()>& done, const std::string& what);

// Notes the paints of the viewports of one kind of view, for the figures
// that time work until it is on screen. It watches every object of the
// application while it exists.
class CPaintWatch final : public QObject {
public:
    // isView answers whether the view of a viewport counts.
    explicit CPaintWatch(std::function<bool(const QObject*)> isView);
    ~CPaintWatch() override;
    CPaintWatch(const CPaintWatch&) = delete;
    CPaintWatch& operator=(const CPaintWatch&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void Reset() { m_bPainted = false; }
    [[nodiscard]] bool Painted() const { return m_bPainted; }

    // Lets events run until a watched viewport is painted, then until a pass
    // of the event loop paints none again: a layout that runs after the
    // first paint shows only with the next.
    void WaitUntilSettled(const std::string& what);

private:
    std::function<bool(const QObject*)> m_isView;
    bool m_bPainted = false;
};
