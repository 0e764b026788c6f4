// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreDescription.h"

#include <filesystem>
#include <vector>

namespace storewriter {

// Writes every file under `outputDir`, creating folders as needed and
// replacing files already there. Throws StoreWriterError naming the file that
// could not be written; the files before it stay written.
void WriteStore(const std::vector<StoreFile>& files, const std::filesystem::path& outputDir);

} // namespace storewriter
