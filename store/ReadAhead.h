// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreListing.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Asks the system to read ahead, on a thread of its own, the message files
// a scan hands its readers next while those files come from the disk: a
// chunk of files at a time, in the order their first blocks lie on the disk
// (as FIEMAP tells), each with POSIX_FADV_WILLNEED. Files that lie side by
// side then reach the disk together and are read in one request for the run
// of them. Read in listing order, each file costs a request of its own, and
// a disk that serves only so many requests a second keeps the readers
// waiting however many of them there are. The hints stay at most two
// chunks ahead of the files handed to the readers, so that what they bring
// in is read before the page cache lets it go. A hint changes nothing the
// scan reads: a file that cannot be opened or placed is hinted in its turn,
// or not at all. Only the thread that made the object calls it; destroying
// it stops the hints after the file in hand and joins the thread.
class CReadAhead {
public:
    // bytes: how much of each file the readers read first. Throws
    // std::system_error when the system gives no thread.
    explicit CReadAhead(std::size_t bytes);
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // The names of the directory from place `first` on follow those given
    // before, in the order the readers will be handed them.
    void Give(const CStoreDirectory& directory, std::size_t first);
    // The readers have been handed the first `count` of the files given.
    void Handed(std::size_t count);

    // Files placed and hinted together.
    static constexpr std::size_t CHUNK = 2048;

private:
    struct CGiven {
        std::string m_strPath;
        std::vector<std::string> m_names; // empty strings: not plain files
    };

    void Run();
    // Waits until the readers are close enough to `position`; false once
    // stopped.
    [[nodiscard]] bool WaitForReaders(std::size_t position);
    void HintChunk(const CGiven& given, std::size_t first, std::size_t count);

    const std::size_t m_nBytes;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CGiven> m_given;
    // Set under the lock for the waits, read without it between files, so
    // that a scan that ends waits for no more than the file in hand.
    std::atomic<bool> m_bStop{false};
    std::atomic<std::size_t> m_nHanded{0};
    // The count of files handed that the hints wait for; the scan wakes
    // them only when it reaches it, not once a file.
    std::atomic<std::size_t> m_nWaitingFor{SIZE_MAX};
    std::thread m_thread;
};
