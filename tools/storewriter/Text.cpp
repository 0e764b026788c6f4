// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text.h"

#include "Utf8ToWin1252.h"

#include <utility>

namespace storewriter {

// Builds text fields whose bytes already have their written form: the constructors convert and may
// throw, Raw skips the conversion, and WithDeclaredLength changes only a copy.
Text::Text(const char* utf8) : bytes(Utf8ToWin1252(utf8)) {}

Text::Text(const std::string& utf8) : bytes(Utf8ToWin1252(utf8)) {}

Text Text::Raw(std::string raw) {
    Text text;
    text.bytes = std::move(raw);
    return text;
}

Text Text::WithDeclaredLength(std::uint8_t length) const {
    Text text = *this;
    text.declaredLength = length;
    return text;
}

} // namespace storewriter
