// SPDX-License-Identifier: GPL-3.0-or-later
#include "Damage.h"

#include "StoreWriterError.h"

#include <string>

namespace storewriter {

// Holds a false block length as a mode and a number: Exactly keeps the word itself, By a signed
// change, and Apply turns either into the word to write.
LengthLie LengthLie::Exactly(std::uint16_t value) {
    return {false, value};
}

LengthLie LengthLie::By(int delta) {
    return {true, delta};
}

std::uint16_t LengthLie::Apply(std::size_t trueLength) const {
    // Computed signed and wide so that a result below zero shows: By(-3) gives 7 for 10 bytes, but
    // -1 for 2 bytes, which throws.
    const long long result =
        relative ? static_cast<long long>(trueLength) + value : static_cast<long long>(value);
    if (result < 0 || result > 0xFFFF)
        throw StoreWriterError("a block of " + std::to_string(trueLength) + " bytes moved by " +
                               std::to_string(value) + " gives " + std::to_string(result) +
                               ", which a length word cannot hold");
    return static_cast<std::uint16_t>(result);
}

} // namespace storewriter
