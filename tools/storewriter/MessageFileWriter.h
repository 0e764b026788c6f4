// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"

#include <filesystem>

namespace storewriter {

// Encodes `message` and writes it to `path`, creating missing parent
// directories and replacing a file already there. Throws StoreWriterError
// when the message cannot be encoded or the file cannot be written.
void WriteMessageFile(const std::filesystem::path& path, const Message& message);

} // namespace storewriter
