// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"

#include <cstdint>
#include <vector>

namespace storewriter {

// The bytes of the message file for `message`, its damage applied. The
// block length words count exactly the fields written unless the damage says
// otherwise. Throws StoreWriterError when a field does not fit its length or
// count (a counted text over 255 bytes, more than 255 recipients, a block
// over 65535 bytes) or a damage option cannot apply.
[[nodiscard]] std::vector<std::uint8_t> EncodeMessage(const Message& message);

} // namespace storewriter
