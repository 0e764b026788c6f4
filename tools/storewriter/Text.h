// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace storewriter {

// A text field of a message file, held as the Windows-1252 bytes that are
// written. Built from UTF-8 (converted at once; throws StoreWriterError when
// a character has no Windows-1252 form) or from raw bytes taken as they are.
struct Text {
    Text() = default;
    Text(const char* utf8);        // implicit on purpose: m.subject = "Grüße";
    Text(const std::string& utf8); // implicit on purpose

    // Exact bytes, not converted (for tests that need bytes such as 0x81 or 0).
    [[nodiscard]] static Text Raw(std::string bytes);

    // A copy whose length byte claims `length` while only the real bytes are
    // written: a counted text that runs past its block or the file.
    [[nodiscard]] Text WithDeclaredLength(std::uint8_t length) const;

    std::string bytes;
    // Only for counted texts: the length byte to write instead of the size.
    std::optional<std::uint8_t> declaredLength;
};

} // namespace storewriter
