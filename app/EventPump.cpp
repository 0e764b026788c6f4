// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventPump.h"

#include <QCoreApplication>

// Rations Qt's event processing by time: a call within a slice of the last run returns at once,
// and a later one hands new scan figures to the sink first.
CEventPump::CEventPump(Clock clock) {
    SetClock(std::move(clock));
}

void CEventPump::SetClock(Clock clock) {
    m_clock = std::move(clock);
    m_lastRunMs.reset();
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
    // Noted before the events run, so that a handler that pumps again within the slice returns at
    // once.
    m_lastRunMs = now;
    if (m_bProgressNew && m_progressSink) {
        m_bProgressNew = false;
        m_progressSink(m_nDone, m_total);
    }
    QCoreApplication::processEvents();
}

void CEventPump::ScanProgress(std::size_t done) {
    m_nDone = done;
    m_bProgressNew = true;
}

void CEventPump::ScanListed(std::size_t total) {
    m_total = total;
    m_bProgressNew = true;
}

void CEventPump::SetProgressSink(ProgressSink sink) {
    m_progressSink = std::move(sink);
    m_nDone = 0;
    m_total.reset();
    m_bProgressNew = false;
}
