#include "EventPump.h"

#include <QCoreApplication>

CEventPump::CEventPump(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) {
        m_elapsed.start();
        m_clock = [this] { return static_cast<std::int64_t>(m_elapsed.elapsed()); };
    }
}

void CEventPump::PumpMessages() {
    const std::int64_t now = m_clock();
    if (m_lastRunMs && now - *m_lastRunMs < SLICE_MS) {
        return;
    }
    m_lastRunMs = now;
    QCoreApplication::processEvents();
}
