// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The event pump that long loops (scan, sorts, fill) call now and then so
// that the window stays alive. The application implements it with the Qt
// event loop, time-sliced; tests and command-line tools use CNoPump.
class IPump {
public:
    virtual ~IPump() = default;
    // PumpMessages: lets waiting events through. Cheap to call often.
    virtual void PumpMessages() = 0;
    // Whether the events let through asked for the work to end (the program
    // is closing): a loop that can end early, as the scan can, ends at its
    // next pump.
    [[nodiscard]] virtual bool StopRequested() const { return false; }
    // The scan has taken in done message files. Told after every file: it
    // must only keep the figure, the next run of the pump may show it.
    virtual void ScanProgress(std::size_t /*done*/) {}
    // The store is listed whole: the scan takes in total message files, a
    // figure that no longer changes. Told at most once a scan, as soon as
    // the last directory is listed (a stopped scan may never tell it), and
    // before the progress of the files after.
    virtual void ScanListed(std::size_t /*total*/) {}
};

class CNoPump final : public IPump {
public:
    void PumpMessages() override {}
};

// Runs the pump once every `every` steps of a loop: the first run comes at
// the every-th step, so a loop of fewer steps never pumps.
class CPumpCounter {
public:
    CPumpCounter(IPump& pump, unsigned every) : m_pump(pump), m_nEvery(every) {}

    void Step() {
        if (++m_nCount >= m_nEvery) {
            m_nCount = 0;
            m_pump.PumpMessages();
        }
    }

private:
    IPump& m_pump;
    unsigned m_nEvery;
    unsigned m_nCount = 0;
};
