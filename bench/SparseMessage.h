// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

// A message file of SIZE bytes whose text takes nearly all of it: a short
// text the search word is not in, then a hole the file system does not
// store, so that it costs no disk space. For the memory figure: a search must
// not need the text's size in memory.
class CSparseMessage {
public:
    static constexpr std::uint64_t SIZE = 3ULL << 30;

    // Writes it as dir/ARCHIVE/HUGE.PLX; dir must exist. Removes dir's
    // ARCHIVE again when the object goes.
    explicit CSparseMessage(const std::filesystem::path& dir);
    ~CSparseMessage();
    CSparseMessage(const CSparseMessage&) = delete;
    CSparseMessage& operator=(const CSparseMessage&) = delete;

    // The directory that holds it, ending in '/', as an archive setting.
    [[nodiscard]] std::string ArchiveDir() const;

private:
    std::filesystem::path m_archive;
};
