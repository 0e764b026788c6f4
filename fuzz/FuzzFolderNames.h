// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Feeds any bytes as the names of a store's cabinet folders, split at NUL
// bytes (which no name holds), to the writers' name rule: each is claimed
// as it stands (--per-folder, Maildir) and as Thunderbird's name in a tree.
// The names claimed must all differ after case folding, stay within
// COutputNames::MOST_BYTES and begin with the name given as far as it fits;
// a Thunderbird name must be UTF-8 without control characters, start with
// neither "." nor "#", end in neither "~" nor ".msf" nor ".sbd" (in any
// case), and keep those properties once numbered. Anything else aborts.
// Always returns 0.
int FuzzFolderNames(const std::uint8_t* data, std::size_t size);
