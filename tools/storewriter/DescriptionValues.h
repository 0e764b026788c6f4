// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Address.h"
#include "Damage.h"
#include "Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value forms of a store description line. Each throws StoreWriterError
// with a text that names what was expected; the parser adds the line.
namespace storewriter::description {

// Space and tab removed at both ends.
[[nodiscard]] std::string_view Trim(std::string_view text);

// A number in decimal or with a 0x prefix in hexadecimal, 0..most.
[[nodiscard]] std::uint64_t Number(std::string_view token, std::uint64_t most, const char* what);

// Whitespace-separated numbers, each 0..255.
[[nodiscard]] std::vector<std::uint8_t> ByteList(std::string_view value, const char* what);

// A text: taken literally as UTF-8, or, when it starts with a double quote,
// a quoted text with the escapes \\ \" \r \n \t and \xHH (a raw byte, not
// converted). Nothing may follow the closing quote.
[[nodiscard]] Text TextValue(std::string_view value);

// `Name <address>`, `Name` or `<address>`; either half may be quoted.
[[nodiscard]] Address AddressValue(std::string_view value);

// `N` (exactly N) or `+N` / `-N` (the true length moved by N).
[[nodiscard]] LengthLie LengthLieValue(std::string_view value);

// Splits at whitespace, keeping quoted texts (with their quotes) whole.
[[nodiscard]] std::vector<std::string_view> Tokens(std::string_view value);

} // namespace storewriter::description
