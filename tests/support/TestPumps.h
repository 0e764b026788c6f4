#pragma once

#include "Pump.h"

// Pumps for the work that takes one.

// A pump that never runs, shared by every test.
[[nodiscard]] IPump& NoPump();

// A pump that counts how often it was run.
class CCountingPump final : public IPump {
public:
    void PumpMessages() override { ++m_nRuns; }
    int m_nRuns = 0;
};
