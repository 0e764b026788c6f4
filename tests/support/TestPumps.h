// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pump.h"

#include <cstddef>

// Pumps for the work that takes one.

// A pump that never runs, shared by every test.
[[nodiscard]] IPump& NoPump();

// A pump that counts how often it was run.
class CCountingPump final : public IPump {
public:
    void PumpMessages() override { ++m_nRuns; }
    int m_nRuns = 0;
};

// A pump that asks for a stop once the scan has taken in a given number of
// files, and keeps the last progress it was told.
class CStopAfterFilesPump final : public IPump {
public:
    explicit CStopAfterFilesPump(std::size_t files) : m_nStopAt(files) {}
    void PumpMessages() override { ++m_nRuns; }
    [[nodiscard]] bool StopRequested() const override { return m_nDone >= m_nStopAt; }
    void ScanProgress(std::size_t done) override { m_nDone = done; }
    void ScanListed(std::size_t total) override { m_nTotal = total; }
    std::size_t m_nDone = 0;
    std::size_t m_nTotal = 0;
    int m_nRuns = 0;

private:
    std::size_t m_nStopAt;
};
