#include "ScanWorkers.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// How long the scan waits for a file before it lets the window's events run:
// a slice of the application's pump.
constexpr std::chrono::milliseconds PUMP_WAIT{15};

// Files a worker takes at once, so that the threads meet at the lock and
// wake each other once a batch, not once a file.
constexpr std::size_t BATCH = 8;

} // namespace

CScanWorkers::CScanWorkers(unsigned threads, std::size_t window, const CEarliestDate& earliest,
                           const std::string& raisedSearch)
    : m_slots(window) {
    for (unsigned i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back(&CScanWorkers::Work, this,
                                   CFileReader(earliest, raisedSearch, &m_stop));
        } catch (const std::system_error&) {
            break; // the system gives no more threads: scan with those running
        }
    }
}

CScanWorkers::~CScanWorkers() {
    Stop();
}

void CScanWorkers::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (auto& thread : m_threads)
        thread.join();
    m_threads.clear();
}

void CScanWorkers::Submit(const std::string& path,
                          std::shared_ptr<const CDirectoryHandle> directory,
                          std::size_t nameOffset) {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        CSlot& slot = m_slots[m_nSubmitted % m_slots.size()];
        slot.file.path = path;
        slot.file.directory = std::move(directory);
        slot.file.nameOffset = nameOffset;
        slot.done = false;
        ++m_nSubmitted;
        // Waking a thread costs a system call: only for a batch. Busy
        // workers take what waits when they finish theirs.
        wake = m_nIdle > 0 && m_nSubmitted - m_nClaimed >= BATCH;
    }
    if (wake)
        m_work.notify_one();
}

CScannedFile CScanWorkers::TakeOldest(IPump& pump) {
    std::unique_lock lock(m_mutex);
    CSlot& slot = m_slots[m_nTaken % m_slots.size()];
    while (!slot.done) {
        if (m_nIdle > 0 && m_nClaimed < m_nSubmitted)
            m_work.notify_all(); // less than a batch waits: hand it over now
        m_bWaiting = true;
        const bool timedOut = m_done.wait_for(lock, PUMP_WAIT) == std::cv_status::timeout;
        m_bWaiting = false;
        if (timedOut && !slot.done) {
            // The pump may end the scan by throwing: never with the lock held.
            lock.unlock();
            pump.PumpMessages();
            lock.lock();
        }
    }
    ++m_nTaken;
    return std::move(slot.file);
}

void CScanWorkers::Work(CFileReader reader) {
    std::vector<CFileResult> results;
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_nIdle;
        m_work.wait(lock, [this] { return m_stop || m_nClaimed < m_nSubmitted; });
        --m_nIdle;
        if (m_stop)
            return;
        const std::size_t first = m_nClaimed;
        const std::size_t count = std::min(BATCH, m_nSubmitted - m_nClaimed);
        m_nClaimed += count;
        lock.unlock();
        results.clear();
        for (std::size_t i = 0; i < count && !m_stop; ++i) {
            const CScannedFile& file = m_slots[(first + i) % m_slots.size()].file;
            results.push_back(reader.Read(file.path, {file.directory->Fd(), file.nameOffset}));
        }
        lock.lock();
        for (std::size_t i = 0; i < results.size(); ++i) {
            CSlot& slot = m_slots[(first + i) % m_slots.size()];
            slot.file.result = std::move(results[i]);
            slot.done = true;
        }
        if (m_bWaiting && m_nTaken >= first && m_nTaken < first + results.size())
            m_done.notify_one();
    }
}
