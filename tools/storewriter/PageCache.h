// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace storewriter {

// Asks the system to drop the cached pages of a file (POSIX_FADV_DONTNEED,
// which needs no privilege), so that the next read of it comes from the
// disk. Answers whether none of its pages is left in the page cache, as
// mincore sees a mapping of it; false when some stay (a file system that
// keeps its files in memory alone, as tmpfs does, or pages still to be
// written) or the file cannot be opened or mapped. Directory and inode
// caches stay as they are.
[[nodiscard]] bool DropCachedPages(const std::filesystem::path& file);

// Whether the first page of a file is in the page cache, as mincore sees a
// mapping of it; false for an empty file or one that cannot be mapped.
[[nodiscard]] bool FirstPageCached(const std::filesystem::path& file);

} // namespace storewriter
