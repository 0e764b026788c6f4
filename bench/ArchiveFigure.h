// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "BenchStore.h"

// Archive on one file system: ArchiveMessage (the store's own move, through
// the POSIX file system) of 1,000 message files of a folder into an archive
// directory beside it, against a plain loop that links as many files to
// their archive names and unlinks their folder names. Both sides work in a
// directory beside the store, on files of their own made before each timed
// run; throws std::runtime_error when a move fails.
[[nodiscard]] CPairedTimes MeasureArchive(const CBenchStore& store, int runs);

// The number of message files each side moves.
inline constexpr int ARCHIVE_FIGURE_FILES = 1000;
