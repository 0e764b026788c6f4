// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace storewriter {

// Every failure of the store writer: a text that has no Windows-1252 form,
// a field too long for its length byte, a damage option that cannot apply,
// a file that cannot be written. The text says what and where.
class StoreWriterError : public std::runtime_error {
public:
    explicit StoreWriterError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace storewriter
