// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreCount.h"

#include <algorithm>
#include <new>

namespace {

// Lets nothing through; ends the scan once the count is no longer wanted.
class CStopPump final : public IPump {
public:
    explicit CStopPump(const std::atomic<bool>& stop) : m_stop(stop) {}
    void PumpMessages() override {}
    [[nodiscard]] bool StopRequested() const override { return m_stop; }

private:
    // Refers to the owner's m_bStop, so a stop set from another thread is seen the next time the
    // scan asks.
    const std::atomic<bool>& m_stop;
};

} // namespace

CStoreCount::CStoreCount(CScanSettings settings)
    : m_settings(std::move(settings)), m_thread([this] { Run(); }) {}

// The flag goes up before the join: the other way round, the join would sit through the whole
// scan.
CStoreCount::~CStoreCount() {
    m_bStop = true;
    m_thread.join();
}

std::optional<CStoreCount::CResult> CStoreCount::Result() const {
    const std::lock_guard lock(m_mutex);
    return m_result;
}

void CStoreCount::Run() {
    CStopPump pump(m_bStop);
    CEntryList entries;
    CResult result;
    try {
        const CScanReport report = ScanMailStore(m_settings, entries, pump);
        // A stopped scan has counted only part of the store, so it leaves m_result empty rather
        // than give a number that is too low.
        if (report.m_bStopped)
            return;
        // Other kinds of directory in the report leave the flag false.
        result.m_bStoreUnreadable =
            std::any_of(report.m_unreadable.begin(), report.m_unreadable.end(),
                        [](const CUnreadableDirectory& directory) {
                            return directory.m_kind == EStoreDirectoryKind::FileCabinet;
                        });
    } catch (const std::bad_alloc&) {
        return; // no count: the choice says it is counting
    }
    result.m_nMessages = entries.size();
    // Locked only for the copy, so Result() never waits for the scan itself.
    const std::lock_guard lock(m_mutex);
    m_result = result;
}
