// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Pump.h"
#include "StoreListing.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// Lists the rest of a store's directories on a thread of its own, in scan
// order, while the scan reads the files of those listed before: the scan's
// thread then never stops to list. Only the thread that made the object
// calls it; the listing is the lister's until the object is destroyed, which
// stops the lister after the directory in hand and joins it.
class CListingAhead {
public:
    // listed: the message files listed before. Throws std::system_error when
    // the system gives no thread.
    CListingAhead(CStoreListing& listing, std::size_t listed);
    ~CListingAhead();
    CListingAhead(const CListingAhead&) = delete;
    CListingAhead& operator=(const CListingAhead&) = delete;

    // The next directory once listed; none after the last. Runs the pump
    // while it waits, which may end the scan by throwing; throws what the
    // listing threw (no memory left) once the directories before are taken.
    [[nodiscard]] std::optional<CStoreDirectory> Next(IPump& pump);

    // The message files listed so far, those listed before included: grows
    // while the scan goes on.
    [[nodiscard]] std::size_t Listed() const { return m_nListed.load(std::memory_order_relaxed); }
    // Whether the last directory is listed: Listed() is the final count.
    [[nodiscard]] bool ListedWhole() const {
        return m_bListedWhole.load(std::memory_order_acquire);
    }

    // Stops the lister after the directory in hand, if any, and waits for
    // it; the listing is the caller's again.
    void Finish();

private:
    void List(CStoreListing& listing);

    std::mutex m_mutex;
    std::condition_variable m_listed;
    std::deque<CStoreDirectory> m_directories; // listed, not yet taken
    bool m_bEnd = false;                       // the lister is done
    std::exception_ptr m_failure;              // what ended it early
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_nListed;
    std::atomic<bool> m_bListedWhole{false}; // set after the last m_nListed added
    std::thread m_thread;
};
