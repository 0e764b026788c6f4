// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteStore.h"

#include "MessageFileWriter.h"

namespace storewriter {

// Writes the files one by one in list order; the first exception ends the loop and reaches the
// caller.
void WriteStore(const std::vector<StoreFile>& files, const std::filesystem::path& outputDir) {
    for (const StoreFile& file : files)
        WriteMessageFile(outputDir / file.path, file.message);
}

} // namespace storewriter
