// SPDX-License-Identifier: GPL-3.0-or-later
#include "LockKeys.h"

namespace {

// Picks the lock keys out of X11 modifier bits: state 18 (2 + 16) means both on.
constexpr std::uint32_t X11_LOCK_MASK = 1U << 1;
constexpr std::uint32_t X11_MOD2_MASK = 1U << 4;

} // namespace

CLockKeys LockKeysFromX11State(std::uint32_t state) {
    return CLockKeys{(state & X11_LOCK_MASK) != 0, (state & X11_MOD2_MASK) != 0, false};
}
