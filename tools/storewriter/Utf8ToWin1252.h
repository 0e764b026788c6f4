// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace storewriter {

// Converts UTF-8 text into the Windows-1252 bytes the message files hold.
// Throws StoreWriterError for malformed UTF-8 and for a character that has no
// Windows-1252 form (the C1 controls U+0080..U+009F included), naming the
// character and its place in the text.
[[nodiscard]] std::string Utf8ToWin1252(std::string_view utf8);

} // namespace storewriter
