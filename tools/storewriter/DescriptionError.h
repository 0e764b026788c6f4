// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreWriterError.h"

#include <string>

namespace storewriter {

// A fault in a store description, with the line it was found on (1-based).
// what() reads "line 12: ...".
class DescriptionError : public StoreWriterError {
public:
    DescriptionError(int line, const std::string& what)
        : StoreWriterError("line " + std::to_string(line) + ": " + what), m_nLine(line) {}

    [[nodiscard]] int Line() const { return m_nLine; }

private:
    int m_nLine;
};

} // namespace storewriter
