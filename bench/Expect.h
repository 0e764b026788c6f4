// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Stops the bench, saying what, when a condition that a figure stands on
// does not hold: the figure would be about other work.
inline void Expect(bool holds, const std::string& what) {
    if (!holds)
        throw std::runtime_error(what);
}
