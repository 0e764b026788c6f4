// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintWatch.h"

#include "Alternating.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

namespace {

// Runs the Qt event loop in short slices until a condition holds or the time is up. The paint
// watch filters the events of the application object and sets a flag, which WaitUntilSettled polls
// and clears.
constexpr double PATIENCE_MS = 10000;

} // namespace

void ProcessEventsUntil(const std::function<bool()>& done, const std::string& what) {
    const CStopwatch watch;
    while (!done()) {
        if (watch.Milliseconds() > PATIENCE_MS)
            throw std::runtime_error("the bench gave up waiting: " + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

CPaintWatch::CPaintWatch(std::function<bool(const QObject*)> isView) : m_isView(std::move(isView)) {
    QCoreApplication::instance()->installEventFilter(this);
}

CPaintWatch::~CPaintWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // Only the viewport counts: the scroll bars are the view's children too.
        const auto* view = qobject_cast<const QAbstractScrollArea*>(watched->parent());
        if (view && view->viewport() == watched && m_isView(view))
            m_bPainted = true;
    }
    // False lets the event go on to its receiver; true would swallow the paint.
    return false;
}

void CPaintWatch::WaitUntilSettled(const std::string& what) {
    ProcessEventsUntil([this] { return Painted(); }, what);
    // Done once a pass since the last look painted nothing.
    ProcessEventsUntil(
        [this] {
            // The first look still finds the flag from the wait above, so at least one more pass
            // of events runs before this can be true.
            const bool quiet = !Painted();
            Reset();
            return quiet;
        },
        what + " (it kept painting)");
}
