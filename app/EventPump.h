// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pump.h"

#include <QElapsedTimer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// The application's event pump for the long loops (scan, sorts, fill): lets
// waiting Qt events run (painting, timer ticks, the user's commands), but
// only when some 15 milliseconds have passed since it last did, so that a
// loop may call it for every item without slowing down.
class CEventPump final : public IPump {
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<std::int64_t()>;

    static constexpr std::int64_t SLICE_MS = 15;

    // `clock` is the time source; an empty one uses a steady Qt timer.
    explicit CEventPump(Clock clock = {});
    // Another clock from now on (tests: one that lets every call through);
    // an empty clock brings the steady one back.
    void SetClock(Clock clock);
    CEventPump(const CEventPump&) = delete;
    CEventPump& operator=(const CEventPump&) = delete;

    // The first call lets events run; later ones only once a slice has passed.
    void PumpMessages() override;
    // Set while the program waits to close until the work running ends, so
    // that a scan ends early; cleared when the work is over.
    [[nodiscard]] bool StopRequested() const override { return m_bStopRequested; }
    void SetStopRequested(bool stop) { m_bStopRequested = stop; }

    // Keep the scan's figures; the next run of the events hands them to the
    // progress sink first, so that the figure shown is at most a slice old.
    // The total is none until the store is listed whole.
    void ScanProgress(std::size_t done) override;
    void ScanListed(std::size_t total) override;
    using ProgressSink =
        std::function<void(std::size_t done, const std::optional<std::size_t>& total)>;
    // A sink of its own for each piece of work: the figures start afresh.
    void SetProgressSink(ProgressSink sink);

private:
    QElapsedTimer m_elapsed;
    Clock m_clock;
    std::optional<std::int64_t> m_lastRunMs;
    bool m_bStopRequested = false;
    ProgressSink m_progressSink;
    std::size_t m_nDone = 0;
    std::optional<std::size_t> m_total;
    bool m_bProgressNew = false;
};
