// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryReorder.h"

#include <algorithm>
#include <system_error>

// Restores file-name order one directory at a time: a new number in Before, or Finish, closes the
// current directory, whose results are whatever both lists gained since the recorded marks. One
// directory's files must therefore come consecutively. Entry order is settled only once Finish has
// waited for the threads.
void CDirectoryReorder::Before(std::size_t directory) {
    if (m_directory == directory)
        return;
    if (m_directory)
        EndDirectory();
    m_directory = directory;
    m_nFirstEntry = m_entries.Added();
    m_nFirstSkipped = m_skipped.size();
}

void CDirectoryReorder::Finish() {
    if (m_directory)
        EndDirectory();
    m_directory.reset();
    for (std::future<void>& sort : m_sorts)
        sort.get();
    m_sorts.clear();
    // Freed only after every sort has ended, since the threads read these vectors by reference.
    m_places.clear();
}

void CDirectoryReorder::EndDirectory() {
    // One directory's paths differ only in their names.
    std::sort(
        m_skipped.begin() + static_cast<std::ptrdiff_t>(m_nFirstSkipped), m_skipped.end(),
        [](const CSkippedFile& a, const CSkippedFile& b) { return a.m_strPath < b.m_strPath; });
    std::vector<CMessageEntry*> places = m_entries.EntriesAddedSince(m_nFirstEntry);
    // 4095 entries are sorted here, 4096 go to a thread.
    if (places.size() < SORTED_HERE) {
        CEntryList::SortByFileName(places);
        return;
    }
    const std::vector<CMessageEntry*>& kept = m_places.emplace_back(std::move(places));
    try {
        m_sorts.push_back(
            std::async(std::launch::async, [&kept] { CEntryList::SortByFileName(kept); }));
    } catch (const std::system_error&) {
        // No thread for it: sorted here.
        CEntryList::SortByFileName(kept);
    }
}
