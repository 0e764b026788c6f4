// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace storewriter {

// One message file of a store description.
struct StoreFile {
    std::string path; // relative, parts separated by '/', e.g. CSERVE/ARCHIVE/0000A001.plx
    int line = 0;     // the line of its `file:` entry
    Message message;
};

// Parses a store description (the line-based UTF-8 format documented in
// tools/storewriter/README.md). Every message is encoded once on the way, so
// a description that parses also writes. Throws DescriptionError, whose text
// starts with the line number, for the first fault found.
[[nodiscard]] std::vector<StoreFile> ParseStoreDescription(std::string_view text);

// Reads the description file and parses it. Throws StoreWriterError when the
// file cannot be read, DescriptionError for a fault in it.
[[nodiscard]] std::vector<StoreFile> ReadStoreDescription(const std::filesystem::path& path);

} // namespace storewriter
