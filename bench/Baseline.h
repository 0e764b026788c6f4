// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a plain program does to read the same mail store: list the archive,
// the In-Basket, the Out-Basket and every File Cabinet folder with
// opendir/readdir, sort the names, then open, read and close every message
// file. The scan's figures are taken against these loops.
struct CBaselineResult {
    std::size_t files = 0;
    std::uint64_t bytes = 0;
};

// What the opening figures read of each file: about the header.
inline constexpr std::size_t HEAD_BYTES = 4096;

// Reads the first `headBytes` bytes of every message file.
[[nodiscard]] CBaselineResult ReadFileHeads(const std::string& fileCabinetDir,
                                            const std::string& archiveDir, std::size_t headBytes);

// Reads every message file whole.
[[nodiscard]] CBaselineResult ReadWholeFiles(const std::string& fileCabinetDir,
                                             const std::string& archiveDir);

// The same loops with the reading spread over `threads` threads, each taking
// the next file of the list: the listing first, as the parallel scan does.
[[nodiscard]] CBaselineResult ReadFileHeadsInParallel(const std::string& fileCabinetDir,
                                                      const std::string& archiveDir,
                                                      std::size_t headBytes, unsigned threads);
[[nodiscard]] CBaselineResult ReadWholeFilesInParallel(const std::string& fileCabinetDir,
                                                       const std::string& archiveDir,
                                                       unsigned threads);
