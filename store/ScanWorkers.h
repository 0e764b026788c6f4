#pragma once

#include "DirectoryHandle.h"
#include "FileReader.h"
#include "Pump.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One message file of a scan, the directory it lies in, and what became of
// it.
struct CScannedFile {
    std::string path;
    std::shared_ptr<const CDirectoryHandle> directory;
    std::size_t nameOffset = 0; // where the name starts in path
    CFileResult result;
};

// Worker threads that read the message files a scan hands them, a window of
// files at a time, and give the results back strictly in the order the files
// were handed over, so that the scan takes them in as if it had read them
// itself. Only the thread that made the object calls it. Destroying it
// stops the workers, lets each finish or drop the file in hand, and joins
// them: no thread outlives it.
class CScanWorkers {
public:
    // Starts up to `threads` workers, fewer when the system gives no more;
    // window is the most files in flight at once.
    CScanWorkers(unsigned threads, std::size_t window, const CEarliestDate& earliest,
                 const std::string& raisedSearch);
    ~CScanWorkers();
    CScanWorkers(const CScanWorkers&) = delete;
    CScanWorkers& operator=(const CScanWorkers&) = delete;

    [[nodiscard]] std::size_t Threads() const { return m_threads.size(); }
    [[nodiscard]] bool Full() const { return m_nSubmitted - m_nTaken == m_slots.size(); }
    [[nodiscard]] bool Empty() const { return m_nSubmitted == m_nTaken; }

    // Hands over the next file: its path, the open directory it lies in and
    // where its name starts in the path. The window must not be full.
    void Submit(const std::string& path, std::shared_ptr<const CDirectoryHandle> directory,
                std::size_t nameOffset);
    // The oldest file handed over, once read; the window must not be empty.
    // Runs the pump while it waits, as often as it would between files.
    [[nodiscard]] CScannedFile TakeOldest(IPump& pump);

private:
    struct CSlot {
        CScannedFile file;
        bool done = false;
    };

    void Work(CFileReader reader);
    void Stop();

    std::vector<CSlot> m_slots; // a ring: file n lies in slot n % size
    // Files handed over, taken by a worker, and given back, counted from the
    // start; guarded by m_mutex where the workers see them.
    std::size_t m_nSubmitted = 0;
    std::size_t m_nClaimed = 0;
    std::size_t m_nTaken = 0;
    std::size_t m_nIdle = 0;         // workers waiting for files
    bool m_bWaiting = false;         // the scan waits for the oldest file
    std::atomic<bool> m_stop{false}; // also read by long text searches
    std::mutex m_mutex;
    std::condition_variable m_work; // a file was handed over, or stop
    std::condition_variable m_done; // the oldest file was read
    std::vector<std::thread> m_threads;
};
