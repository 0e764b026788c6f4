// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanQueue.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// The permission bits of the directory; the user's alone when it cannot be
// looked at.
mode_t DirectoryMode(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0)
        return 0700;
    // Drops the file type and the set-ID and sticky bits, leaving plain permissions that can be
    // ANDed.
    return status.st_mode & 0777;
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

// Runs on the scan's thread. The folder copy and the stat calls are done before the lock is taken,
// so a slow disk does not hold up Take.
void CScanQueue::OnMessageFile(const std::string& path, const CStoreFolder& folder,
                               EFileOutcome outcome, const CMessageHeader*,
                               const std::string& reason) {
    if (outcome != EFileOutcome::Kept && outcome != EFileOutcome::Skipped) {
        CountLeftOut(outcome);
        return;
    }
    // Queued files keep the folder object they were given; a change of folder makes a new one and
    // leaves theirs untouched.
    if (!m_pFolder || *m_pFolder != folder)
        m_pFolder = std::make_shared<const CStoreFolder>(folder);
    std::string directory = DirectoryOf(path);
    // Files of one directory come with the same mode, so the system is asked again only when the
    // directory changes.
    if (directory != m_strDirectory) {
        m_nFolderMode = DirectoryMode(directory);
        // A folder is no more open than the cabinet around it: 0755 inside a cabinet of 0700 gives
        // 0700.
        if (folder.m_kind == EFolderKind::Cabinet)
            m_nFolderMode &= DirectoryMode(DirectoryOf(directory));
        m_strDirectory = std::move(directory);
    }
    const bool skipped = outcome == EFileOutcome::Skipped;
    bool enough = false;
    {
        const std::lock_guard lock(m_mutex);
        // Tested under the lock that Drop clears the queue with, so no file slips in after the
        // clearing.
        if (m_bDropping)
            return;
        m_files.push_back(
            {path, m_pFolder, skipped, skipped ? reason : std::string(), m_nFolderMode});
        // Files are added one at a time, so the count meets m_nWanted exactly once on its way up.
        // A Take that finds enough files already does not wait and needs no wake.
        enough = m_files.size() == m_nWanted;
    }
    // Woken once per batch, not per file.
    if (enough)
        m_changed.notify_one();
}

void CScanQueue::Close(CScanReport report) {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so that a waiter cannot miss it between testing its condition and
        // going to sleep.
        m_report = std::move(report);
    }
    m_changed.notify_all();
}

// Does not end the wait of Take or Report: both still need the scan to finish and Close to be
// called.
void CScanQueue::Drop() {
    const std::lock_guard lock(m_mutex);
    m_bDropping = true;
    m_files.clear();
}

std::vector<CQueuedFile> CScanQueue::Take(std::size_t count) {
    std::unique_lock lock(m_mutex);
    m_nWanted = count;
    m_changed.wait(lock, [&] { return m_report || m_files.size() >= count; });
    // After Close fewer than count may be left: with 7 files and a count of 50, this call returns
    // 7 and the next none.
    const auto end = m_files.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_files.size()));
    std::vector<CQueuedFile> taken(std::make_move_iterator(m_files.begin()),
                                   std::make_move_iterator(end));
    m_files.erase(m_files.begin(), end);
    return taken;
}

// Takes the mutex itself, which is not recursive, so it must not be called with the lock held.
void CScanQueue::CountLeftOut(EFileOutcome outcome) {
    const std::lock_guard lock(m_mutex);
    switch (outcome) {
    case EFileOutcome::FilteredByArchive:
        ++m_leftOut.m_nArchive;
        break;
    case EFileOutcome::FilteredByDate:
        ++m_leftOut.m_nDate;
        break;
    case EFileOutcome::FilteredBySearch:
        ++m_leftOut.m_nSearch;
        break;
    case EFileOutcome::Kept:
    case EFileOutcome::Skipped:
        break;
    }
}

CLeftOutCounts CScanQueue::LeftOut() {
    const std::lock_guard lock(m_mutex);
    return m_leftOut;
}

bool CScanQueue::IsClosed() {
    const std::lock_guard lock(m_mutex);
    return m_report.has_value();
}

const CScanReport& CScanQueue::Report() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_report.has_value(); });
    // The reference is used after the lock is released; it holds as long as the queue lives and
    // Close is not called a second time.
    return *m_report;
}
