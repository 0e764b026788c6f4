// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageFileWriter.h"

#include "MessageEncoder.h"
#include "StoreWriterError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace storewriter {

// Encodes the whole message before touching the disk, so a message that EncodeMessage refuses
// leaves an existing file at the path as it was. After that the parent folders are made and the
// file is replaced.
void WriteMessageFile(const std::filesystem::path& path, const Message& message) {
    const std::vector<std::uint8_t> bytes = EncodeMessage(message);
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            throw StoreWriterError("cannot create the folder " + path.parent_path().string() +
                                   ": " + error.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw StoreWriterError("cannot create " + path.string() + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails this late, for example on a full
    // disk, still shows in the stream state tested next.
    out.close();
    if (!out)
        throw StoreWriterError("cannot write " + path.string() + ": " + std::strerror(errno));
}

} // namespace storewriter
