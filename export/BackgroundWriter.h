// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes pieces of bytes to the end of open files on a thread of its own,
// in the order given, so that the thread that gives them goes on with its
// work meanwhile; each piece is freed there once written. At most a few
// dozen chunks wait at a time: a slow disk holds the giver back rather than
// filling the memory. When the system gives no thread, each piece is
// written at once on the giver's.
class CBackgroundWriter {
public:
    // fd, the file Give writes to unless told another, must be open for
    // writing; path names it in failures.
    CBackgroundWriter(int fd, std::string path);
    // For files that each Give names.
    CBackgroundWriter() : CBackgroundWriter(-1, {}) {}
    // Stops after the chunk being written; what waits is dropped.
    ~CBackgroundWriter();

    // Throws CExportError when an earlier write failed.
    void Give(std::vector<std::string> chunk);
    // The same for another file, open for writing until Drain.
    void Give(int fd, const std::string& path, std::vector<std::string> chunk);
    // Waits until everything given is written; throws CExportError when a
    // write failed.
    void Drain();

    CBackgroundWriter(const CBackgroundWriter&) = delete;
    CBackgroundWriter& operator=(const CBackgroundWriter&) = delete;

private:
    struct CChunk {
        int m_nFd;
        std::string m_strPath;
        std::vector<std::string> m_pieces;
    };

    void Run();
    // Writes the pieces whole; the failure's text, empty when all went out.
    [[nodiscard]] static std::string WriteAll(CChunk& chunk);
    void ThrowIfFailed();

    int m_fd;
    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CChunk> m_chunks;
    bool m_bWriting = false;
    bool m_bStop = false;
    std::string m_failure;
    std::thread m_thread;
};
