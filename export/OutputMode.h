// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

// How open the export's files and directories are to other users: never
// more than the mail they hold. A file is written with PRIVATE_FILE_MODE, or
// with its final mode when that is known and stricter, and a directory the
// run makes with PRIVATE_DIRECTORY_MODE until the run is whole; then each
// takes the mode of the most private mail it holds.

inline constexpr mode_t PRIVATE_FILE_MODE = 0600;
inline constexpr mode_t PRIVATE_DIRECTORY_MODE = 0700;
// The permission bits of no mail at all: ANDed with a mode, it keeps it.
inline constexpr mode_t ANY_MODE = 0777;

// The mode of a file of the export that holds mail of the modes held
// (their permission bits, ANDed): what the user's umask lets a new file
// have (0644 at most), and no more than held.
[[nodiscard]] mode_t ExportedFileMode(mode_t held);

// The mode of a directory the export made that holds mail of the folders
// of the modes held: what the user's umask lets a new directory have, and
// no more than held.
[[nodiscard]] mode_t ExportedDirectoryMode(mode_t held);
