// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace storewriter {

// A block length word that does not tell the truth: a fixed value, or the
// true length moved by a number of bytes (negative: claims less).
struct LengthLie {
    [[nodiscard]] static LengthLie Exactly(std::uint16_t value);
    [[nodiscard]] static LengthLie By(int delta);

    // The word to write for a block of `trueLength` bytes. Throws
    // StoreWriterError when the result does not fit a word.
    [[nodiscard]] std::uint16_t Apply(std::size_t trueLength) const;

    bool relative = false;
    int value = 0;
};

// Deliberate damage applied while a message is encoded. Counted texts that
// lie about their length are set on the Text itself, a content length that
// lies on the part's declaredLength (Part.h).
struct Damage {
    // Keep only the first N bytes of the file; N must be less than its size.
    std::optional<std::size_t> cutAt;
    std::optional<LengthLie> leadingLength; // L1
    std::optional<LengthLie> headerLength;  // L2
    std::optional<LengthLie> detailsLength; // L3
};

} // namespace storewriter
