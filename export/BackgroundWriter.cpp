// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundWriter.h"

#include "MessageWriter.h"

#include <cerrno>
#include <sys/uio.h>
#include <system_error>

namespace {

// Chunks pass through a bounded queue from the giving thread to one writing thread, which puts
// them out with writev in the order given. One mutex guards the queue, both flags and the failure
// text while that thread runs, and one condition variable wakes either side. A failed write leaves
// its text in m_failure, and the next Give or Drain throws it on the giver's own thread.
constexpr std::size_t MOST_WAITING_CHUNKS = 32;

} // namespace

CBackgroundWriter::CBackgroundWriter(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: Give writes on the caller's.
    }
}

CBackgroundWriter::~CBackgroundWriter() {
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so that Run cannot test its condition, miss the change and then
        // sleep through the notification.
        m_bStop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CBackgroundWriter::Give(std::vector<std::string> chunk) {
    Give(m_fd, m_path, std::move(chunk));
}

void CBackgroundWriter::Give(int fd, const std::string& path, std::vector<std::string> pieces) {
    CChunk chunk{fd, path, std::move(pieces)};
    if (!m_thread.joinable()) {
        ThrowIfFailed();
        m_failure = WriteAll(chunk);
        ThrowIfFailed();
        return;
    }
    std::unique_lock lock(m_mutex);
    // A failure ends the wait too. It is never cleared once the queue is dropped, so every later
    // Give throws and nothing follows a broken write.
    m_changed.wait(lock,
                   [&] { return m_chunks.size() < MOST_WAITING_CHUNKS || !m_failure.empty(); });
    ThrowIfFailed();
    m_chunks.push_back(std::move(chunk));
    lock.unlock();
    m_changed.notify_all();
}

void CBackgroundWriter::Drain() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: Run takes a chunk out before writing it, and m_bWriting covers
    // that gap.
    m_changed.wait(lock, [&] { return (m_chunks.empty() && !m_bWriting) || !m_failure.empty(); });
    ThrowIfFailed();
}

void CBackgroundWriter::ThrowIfFailed() {
    if (!m_failure.empty())
        throw CExportError(m_failure);
}

void CBackgroundWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_bStop || !m_chunks.empty(); });
        if (m_bStop)
            return;
        CChunk chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_bWriting = true;
        // Unlocked while the disk works, so that Give can go on queueing.
        lock.unlock();
        m_changed.notify_all();
        std::string failure = WriteAll(chunk);
        chunk.m_pieces.clear();
        lock.lock();
        m_bWriting = false;
        m_failure = std::move(failure);
        if (!m_failure.empty())
            m_chunks.clear();
        m_changed.notify_all();
    }
}

std::string CBackgroundWriter::WriteAll(CChunk& chunk) {
    std::vector<iovec> pieces;
    pieces.reserve(chunk.m_pieces.size());
    for (std::string& bytes : chunk.m_pieces)
        pieces.push_back({bytes.data(), bytes.size()});
    std::size_t next = 0;
    while (next < pieces.size()) {
        const ssize_t written =
            ::writev(chunk.m_nFd, pieces.data() + next, static_cast<int>(pieces.size() - next));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return WriteFailure(chunk.m_strPath);
        // Past the pieces written whole, into the one written in part.
        auto left = static_cast<std::size_t>(written);
        // writev may stop anywhere. With pieces of 10 and 20 bytes and 15 written, the first is
        // passed, left becomes 5, and the second goes on from its byte 5 with 15 to go.
        while (next < pieces.size() && left >= pieces[next].iov_len)
            left -= pieces[next++].iov_len;
        if (next < pieces.size()) {
            pieces[next].iov_base = static_cast<char*>(pieces[next].iov_base) + left;
            pieces[next].iov_len -= left;
        }
    }
    return {};
}
