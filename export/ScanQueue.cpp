// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanQueue.h"

#include <algorithm>

// Passes files from the scanning thread to the exporting one through a deque under one mutex. Take
// records how many files it wants before it waits, and the scan wakes it when the deque reaches
// exactly that number, or when Close ends the scan. If Take wants 3, the third file wakes it and
// the first two do not. The single notify_one calls count on one thread taking.
void CScanQueue::OnMessageFile(const std::string& path, CFileOutcome outcome, const CMessageHeader*,
                               const std::string& reason) {
    if (outcome != CFileOutcome::Kept && outcome != CFileOutcome::Skipped)
        return;
    const bool skipped = outcome == CFileOutcome::Skipped;
    bool enough = false;
    {
        const std::lock_guard lock(m_mutex);
        m_files.push_back({path, skipped, skipped ? reason : std::string()});
        ++m_nHanded;
        enough = m_files.size() == m_nWanted;
    }
    // Woken once per batch, not per file.
    if (enough)
        m_changed.notify_one();
}

void CScanQueue::Close() {
    {
        // Set under the lock, so that Take cannot miss it between testing the flag and going to
        // sleep.
        const std::lock_guard lock(m_mutex);
        m_bClosed = true;
    }
    m_changed.notify_one();
}

std::vector<CQueuedFile> CScanQueue::Take(std::size_t count) {
    std::unique_lock lock(m_mutex);
    m_nWanted = count;
    m_changed.wait(lock, [&] { return m_bClosed || m_files.size() >= count; });
    // After Close fewer files may be left than were asked for: with 4 left and a count of 10, all
    // 4 are taken.
    const auto end = m_files.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_files.size()));
    std::vector<CQueuedFile> taken(std::make_move_iterator(m_files.begin()),
                                   std::make_move_iterator(end));
    m_files.erase(m_files.begin(), end);
    return taken;
}

std::size_t CScanQueue::Handed() {
    const std::lock_guard lock(m_mutex);
    return m_nHanded;
}

bool CScanQueue::IsClosed() {
    const std::lock_guard lock(m_mutex);
    return m_bClosed;
}
