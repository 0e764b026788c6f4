// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanWorkers.h"

#include "DirectoryHandle.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <sched.h>
#include <string_view>
#include <sys/resource.h>
#include <system_error>

namespace {

// How long the scan waits for a file before it lets the window's events run:
// a slice of the application's pump.
constexpr std::chrono::milliseconds PUMP_WAIT{15};

// The directory a worker reads from, opened in its own descriptor table and
// kept while its files follow one another, as a directory's files do.
class CWorkerDirectory {
public:
    CFilePlace Place(const std::string& path, std::size_t nameOffset) {
        const std::string_view directory(path.data(), nameOffset);
        if (!m_pHandle || directory != m_strPath) {
            m_strPath = directory;
            m_pHandle.reset(); // the old one closes before the new one opens
            m_pHandle = std::make_unique<CDirectoryHandle>(m_strPath);
        }
        return {m_pHandle->Fd(), nameOffset};
    }

private:
    std::string m_strPath;
    std::unique_ptr<CDirectoryHandle> m_pHandle;
};

// The 512-byte blocks this thread has caused to be read from the disk so
// far: reads the page cache could not serve. Nothing when the system does
// not say; a system without the count tells 0, and the pool then stays as
// the files listed make it.
std::optional<long> BlocksRead() {
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0)
        return std::nullopt;
    return usage.ru_inblock;
}

// A page of the disk in 512-byte blocks.
constexpr long BLOCKS_PER_PAGE = 8;

} // namespace

CScanWorkers::CScanWorkers(std::size_t window, const CEarliestDate& earliest,
                           std::string raisedSearch, bool keepHeaders)
    : m_earliest(earliest), m_strRaisedSearch(std::move(raisedSearch)), m_bKeepHeaders(keepHeaders),
      m_slots(std::max(window, BATCH)) {}

void CScanWorkers::Grow(unsigned threads) {
    while (m_threads.size() < threads) {
        try {
            m_threads.emplace_back(
                &CScanWorkers::Work, this,
                CFileReader(m_earliest, m_strRaisedSearch, m_bKeepHeaders, &m_stop));
        } catch (const std::system_error&) {
            return; // the system gives no more threads: scan with those running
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

void CScanWorkers::Submit(const std::string& path, std::size_t nameOffset, std::size_t directory,
                          CFileId listed) {
    // The slot is no worker's until the file is published: no lock yet.
    CScannedFile& file = m_slots[m_nWritten % m_slots.size()].m_file;
    file.m_strPath = path;
    file.m_nNameOffset = nameOffset;
    file.m_nDirectory = directory;
    file.m_listed = listed;
    ++m_nWritten;
    if (m_nWritten - m_nSubmitted >= BATCH)
        Publish();
}

void CScanWorkers::Publish() {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t n = m_nSubmitted; n < m_nWritten; ++n)
            m_slots[n % m_slots.size()].m_bDone = false;
        m_nSubmitted = m_nWritten;
        wake = m_nIdle > 0;
    }
    // Waking a thread costs a system call: only for a batch. Busy workers
    // take what waits when they finish theirs.
    if (wake)
        m_work.notify_one();
}

CScannedFile& CScanWorkers::TakeOldest(IPump& pump) {
    if (m_nTaken == m_nKnownDone)
        WaitForOldest(pump);
    return m_slots[m_nTaken++ % m_slots.size()].m_file;
}

void CScanWorkers::WaitForOldest(IPump& pump) {
    if (m_nWritten > m_nSubmitted)
        Publish(); // less than a batch waits: hand it over now
    std::unique_lock lock(m_mutex);
    while (!m_slots[m_nTaken % m_slots.size()].m_bDone) {
        m_waitingFor = m_nTaken;
        const bool timedOut = m_done.wait_for(lock, PUMP_WAIT) == std::cv_status::timeout;
        m_waitingFor.reset();
        if (timedOut && !m_slots[m_nTaken % m_slots.size()].m_bDone) {
            // The pump may end the scan by throwing: never with the lock held.
            lock.unlock();
            pump.PumpMessages();
            lock.lock();
        }
    }
    // Every file read in a row from the oldest on is the scan's now: the
    // workers are done with them, so they are taken without the lock.
    m_nKnownDone = m_nTaken;
    while (m_nKnownDone < m_nSubmitted && m_slots[m_nKnownDone % m_slots.size()].m_bDone)
        ++m_nKnownDone;
}

void CScanWorkers::NoteDiskReads(std::optional<long> before, std::size_t files) {
    // A sleep would not tell: a worker also sleeps on the allocator's lock.
    const std::optional<long> after = BlocksRead();
    if (!before || !after || files == 0)
        return;
    const auto pages = static_cast<std::size_t>((*after - *before) / BLOCKS_PER_PAGE);
    if (pages * READS_BLOCK_EVERY >= files && !m_bReadsBlock.load(std::memory_order_relaxed))
        m_bReadsBlock.store(true, std::memory_order_relaxed);
}

void CScanWorkers::Work(CFileReader reader) {
    // Without a table of its own (the system refuses) it shares the
    // process's: slower, but the same. ThreadSanitizer knows only one table
    // per process and would take the same number in two tables for one
    // descriptor, so its builds share it.
#ifndef __SANITIZE_THREAD__
    (void)::unshare(CLONE_FILES);
#endif
    CWorkerDirectory directory;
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
        const std::optional<long> blocksBefore = BlocksRead();
        for (std::size_t i = 0; i < count && !m_stop; ++i) {
            const CScannedFile& file = m_slots[(first + i) % m_slots.size()].m_file;
            results.push_back(reader.Read(file.m_strPath,
                                          directory.Place(file.m_strPath, file.m_nNameOffset),
                                          file.m_listed));
        }
        const std::size_t read = results.size();
        NoteDiskReads(blocksBefore, read);
        lock.lock();
        // Swapped, not moved: what the slots held before (a filtered file's
        // header the scan left there) comes back in results, to be freed by
        // the next clear, off the scan's thread and without the lock.
        for (std::size_t i = 0; i < read; ++i) {
            CSlot& slot = m_slots[(first + i) % m_slots.size()];
            std::swap(slot.m_file.m_result, results[i]);
            slot.m_bDone = true;
        }
        if (m_waitingFor && *m_waitingFor >= first && *m_waitingFor < first + read)
            m_done.notify_one();
    }
}
