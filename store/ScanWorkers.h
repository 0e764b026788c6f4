// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileReader.h"
#include "Pump.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One message file of a scan and what became of it.
struct CScannedFile {
    std::string m_strPath;
    std::size_t m_nNameOffset = 0; // where the name starts in path
    std::size_t m_nDirectory = 0;  // the number of its directory in the listing
    CFileId m_listed;              // the file the listing gave, none when unknown
    CFileResult m_result;
};

// Worker threads that read the message files a scan hands them, a window of
// files at a time, and give the results back strictly in the order the files
// were handed over, so that the scan takes them in as if it had read them
// itself. Only the thread that made the object calls it. Destroying it
// stops the workers, lets each finish or drop the file in hand, and joins
// them: no thread outlives it.
//
// Each worker opens and closes its files in a descriptor table of its own (a
// copy of the process's, made when it starts): in the one table of the
// process, every open and close takes the same kernel lock, and the workers
// would wait for each other there. So each also opens the directories it
// reads from itself.
//
// Each worker notes whether its reads wait for the disk: a batch for which
// the system read at least a page from the disk for one file in
// READS_BLOCK_EVERY found its files out of the page cache. The scan then
// starts more workers, so that more reads are queued at the disk at once.
class CScanWorkers {
public:
    // Starts no worker yet (Grow does); window is the most files in flight
    // at once. keepHeaders: a file's result keeps its header (for an
    // observer); else the worker frees it.
    CScanWorkers(std::size_t window, const CEarliestDate& earliest, std::string raisedSearch,
                 bool keepHeaders);
    ~CScanWorkers();
    CScanWorkers(const CScanWorkers&) = delete;
    CScanWorkers& operator=(const CScanWorkers&) = delete;

    // Starts workers until `threads` run, fewer when the system gives no
    // more; those running go on meanwhile.
    void Grow(unsigned threads);

    [[nodiscard]] std::size_t Threads() const { return m_threads.size(); }
    [[nodiscard]] bool Full() const { return m_nWritten - m_nTaken == m_slots.size(); }
    [[nodiscard]] bool Empty() const { return m_nWritten == m_nTaken; }
    // Whether the workers' reads have waited for the disk; stays so once
    // they have.
    [[nodiscard]] bool ReadsBlock() const { return m_bReadsBlock.load(std::memory_order_relaxed); }

    // Files handed over and taken by a worker at once, so that the threads
    // meet at the lock and wake each other once a batch, not once a file.
    static constexpr std::size_t BATCH = 32;

    // A batch whose files came from the disk: a page read from it for one
    // in so many files.
    static constexpr std::size_t READS_BLOCK_EVERY = 4;

    // Hands over the next file: its path, where its name starts in it, the
    // number of its directory and the file the listing gave (none when it
    // does not tell). The window must not be full.
    void Submit(const std::string& path, std::size_t nameOffset, std::size_t directory,
                CFileId listed);
    // The oldest file handed over, once read; the window must not be empty.
    // Runs the pump while it waits, as often as it would between files. The
    // file stays in its slot until the next Submit, so that what the caller
    // leaves of it (a filtered file's header, the path's buffer) is freed
    // or reused by the worker that reads into the slot next, not here.
    [[nodiscard]] CScannedFile& TakeOldest(IPump& pump);

private:
    struct CSlot {
        CScannedFile m_file;
        bool m_bDone = false;
    };

    // Lets the workers see the files written since the last time.
    void Publish();
    void WaitForOldest(IPump& pump);
    void Work(CFileReader reader);
    // Notes a batch of files read since the worker's count of blocks read
    // from the disk stood at `before`.
    void NoteDiskReads(std::optional<long> before, std::size_t files);

    const CEarliestDate m_earliest; // for the readers of workers started later
    const std::string m_strRaisedSearch;
    const bool m_bKeepHeaders;
    std::vector<CSlot> m_slots; // a ring: file n lies in slot n % size
    // Files counted from the start of the scan: written into their slots,
    // published to the workers, taken by a worker, known to be read, and
    // taken back. Only the scan's thread writes m_nWritten, m_nKnownDone and
    // m_nTaken; the others are guarded by m_mutex, as are the slots' done
    // flags and the results of published files until they are read.
    std::size_t m_nWritten = 0;
    std::size_t m_nSubmitted = 0;
    std::size_t m_nClaimed = 0;
    std::size_t m_nKnownDone = 0;
    std::size_t m_nTaken = 0;
    std::size_t m_nIdle = 0;                 // workers waiting for files
    std::optional<std::size_t> m_waitingFor; // the file the scan waits for
    std::atomic<bool> m_stop{false};         // also read by long text searches
    std::atomic<bool> m_bReadsBlock{false};  // set by the workers, read by the scan
    std::mutex m_mutex;
    std::condition_variable m_work; // files were published, or stop
    std::condition_variable m_done; // the oldest file was read
    std::vector<std::thread> m_threads;
};
