#include "ScanWorkers.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// How long the scan waits for a file before it lets the window's events run:
// a slice of the application's pump.
constexpr std::chrono::milliseconds PUMP_WAIT{15};

// Files handed over and taken by a worker at once, so that the threads meet
// at the lock and wake each other once a batch, not once a file.
constexpr std::size_t BATCH = 32;

} // namespace

CScanWorkers::CScanWorkers(unsigned threads, std::size_t window, const CEarliestDate& earliest,
                           const std::string& raisedSearch, bool keepFilteredHeaders)
    : m_slots(std::max(window, BATCH)) {
    for (unsigned i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back(
                &CScanWorkers::Work, this,
                CFileReader(earliest, raisedSearch, keepFilteredHeaders, &m_stop));
        } catch (const std::system_error&) {
            break; // the system gives no more threads: scan with those running
        }
    }
}

CScanWorkers::~CScanWorkers() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void CScanWorkers::Submit(const std::string& path,
                          std::shared_ptr<const CDirectoryHandle> directory,
                          std::size_t nameOffset) {
    // The slot is no worker's until the file is published: no lock yet.
    CScannedFile& file = m_slots[m_nWritten % m_slots.size()].file;
    file.path = path;
    file.directory = std::move(directory);
    file.nameOffset = nameOffset;
    ++m_nWritten;
    if (m_nWritten - m_nSubmitted >= BATCH)
        Publish();
}

void CScanWorkers::Publish() {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t n = m_nSubmitted; n < m_nWritten; ++n)
            m_slots[n % m_slots.size()].done = false;
        m_nSubmitted = m_nWritten;
        wake = m_nIdle > 0;
    }
    // Waking a thread costs a system call: only for a batch. Busy workers
    // take what waits when they finish theirs.
    if (wake)
        m_work.notify_one();
}

CScannedFile CScanWorkers::TakeOldest(IPump& pump) {
    if (m_nTaken == m_nKnownDone)
        WaitForOldest(pump);
    return std::move(m_slots[m_nTaken++ % m_slots.size()].file);
}

void CScanWorkers::WaitForOldest(IPump& pump) {
    if (m_nWritten > m_nSubmitted)
        Publish(); // less than a batch waits: hand it over now
    std::unique_lock lock(m_mutex);
    while (!m_slots[m_nTaken % m_slots.size()].done) {
        m_waitingFor = m_nTaken;
        const bool timedOut = m_done.wait_for(lock, PUMP_WAIT) == std::cv_status::timeout;
        m_waitingFor.reset();
        if (timedOut && !m_slots[m_nTaken % m_slots.size()].done) {
            // The pump may end the scan by throwing: never with the lock held.
            lock.unlock();
            pump.PumpMessages();
            lock.lock();
        }
    }
    // Every file read in a row from the oldest on is the scan's now: the
    // workers are done with them, so they are taken without the lock.
    m_nKnownDone = m_nTaken;
    while (m_nKnownDone < m_nSubmitted && m_slots[m_nKnownDone % m_slots.size()].done)
        ++m_nKnownDone;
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
        // More waits than this worker takes: another one should start on it.
        if (m_nClaimed < m_nSubmitted && m_nIdle > 0)
            m_work.notify_one();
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
        if (m_waitingFor && *m_waitingFor >= first && *m_waitingFor < first + results.size())
            m_done.notify_one();
    }
}
