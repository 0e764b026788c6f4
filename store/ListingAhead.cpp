// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListingAhead.h"

#include <chrono>

namespace {

// How long the scan waits for a listing before it lets the window's events
// run: a slice of the application's pump.
constexpr std::chrono::milliseconds PUMP_WAIT{15};

} // namespace

CListingAhead::CListingAhead(CStoreListing& listing, std::size_t listed)
    : m_nListed(listed), m_thread(&CListingAhead::List, this, std::ref(listing)) {}

CListingAhead::~CListingAhead() {
    Finish();
}

void CListingAhead::Finish() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void CListingAhead::List(CStoreListing& listing) {
    while (!m_stop) {
        std::optional<CStoreDirectory> directory;
        try {
            directory = listing.Next();
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
            m_bEnd = true;
            m_listed.notify_one();
            return;
        }
        const std::lock_guard lock(m_mutex);
        if (!directory) {
            m_bEnd = true;
        } else {
            m_nListed.fetch_add(directory->m_names.size(), std::memory_order_relaxed);
            m_directories.push_back(std::move(*directory));
            // Known as soon as the last one is in, not once it is taken.
            m_bEnd = listing.Over();
        }
        if (m_bEnd)
            m_bListedWhole.store(true, std::memory_order_release);
        m_listed.notify_one();
        if (m_bEnd)
            return;
    }
}

std::optional<CStoreDirectory> CListingAhead::Next(IPump& pump) {
    std::unique_lock lock(m_mutex);
    while (m_directories.empty() && !m_bEnd) {
        if (!m_listed.wait_for(lock, PUMP_WAIT,
                               [this] { return !m_directories.empty() || m_bEnd; })) {
            // The pump may end the scan by throwing: never with the lock held.
            lock.unlock();
            pump.PumpMessages();
            lock.lock();
        }
    }
    if (m_directories.empty()) {
        if (m_failure)
            std::rethrow_exception(m_failure);
        return std::nullopt;
    }
    CStoreDirectory directory = std::move(m_directories.front());
    m_directories.pop_front();
    return directory;
}
