// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "Scan.h"

#include <cstddef>
#include <deque>
#include <future>
#include <optional>
#include <vector>

// For a scan that reads each directory in the order the system lists it
// (EListingOrder::InPieces): once the last file of a directory is taken in,
// puts what the scan made of that directory, its entries and its skipped
// files, in byte order of the file names, so that the results are those of
// a scan that took the names in byte order. A large directory's entries are
// sorted on a thread of their own while the scan goes on with the next.
class CDirectoryReorder {
public:
    CDirectoryReorder(CEntryList& entries, std::vector<CSkippedFile>& skipped)
        : m_entries(entries), m_skipped(skipped) {}
    // Waits for the sorts still running.
    ~CDirectoryReorder() = default;
    CDirectoryReorder(const CDirectoryReorder&) = delete;
    CDirectoryReorder& operator=(const CDirectoryReorder&) = delete;

    // A file of the directory of this number is about to be taken in: the
    // directory before, if another, is done.
    void Before(std::size_t directory);
    // The last directory is done too: returns once every directory is in
    // order, and rethrows what a sort threw (no memory left).
    void Finish();

    // Entries of a directory sorted on the scan's thread, below a thread's
    // worth.
    static constexpr std::size_t SORTED_HERE = 4096;

private:
    void EndDirectory();

    CEntryList& m_entries;
    std::vector<CSkippedFile>& m_skipped;
    std::optional<std::size_t> m_directory; // the directory being taken in
    std::size_t m_nFirstEntry = 0;          // the list's Added() when it began
    std::size_t m_nFirstSkipped = 0;
    // The places of each directory sorted on a thread, kept until it ends;
    // a deque, so that each stays where its thread reads it.
    std::deque<std::vector<CMessageEntry*>> m_places;
    std::vector<std::future<void>> m_sorts; // last: they end first
};
