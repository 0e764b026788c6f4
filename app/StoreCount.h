// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>

// Counts the messages a scan with the given settings keeps, on a thread of
// its own from the moment it is made, so that a dialog can say how many
// messages a choice covers while the user makes it. Going, it stops the scan
// at its next file and waits for it.
class CStoreCount {
public:
    explicit CStoreCount(CScanSettings settings);
    ~CStoreCount();
    CStoreCount(const CStoreCount&) = delete;
    CStoreCount& operator=(const CStoreCount&) = delete;

    struct CResult {
        std::size_t m_nMessages = 0;
        bool m_bStoreUnreadable = false; // the File Cabinet directory cannot be listed
    };
    // The count once the scan is over; none before.
    [[nodiscard]] std::optional<CResult> Result() const;

private:
    void Run();

    const CScanSettings m_settings;
    std::atomic<bool> m_bStop = false;
    mutable std::mutex m_mutex;
    std::optional<CResult> m_result;
    std::thread m_thread; // last: started once the rest is there
};
