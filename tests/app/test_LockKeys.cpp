// SPDX-License-Identifier: GPL-3.0-or-later
#include "LockKeys.h"

#include <gtest/gtest.h>

namespace {

// Checks against a table that bit 0x02 alone sets the first CLockKeys field and bit 0x10 alone the
// second, while the third stays false even for 0xed, which is 0xff with just those two bits
// cleared.
TEST(LockKeysFromX11State, ReadsCapsFromLockAndNumFromMod2) {
    const struct {
        std::uint32_t state;
        CLockKeys keys;
    } cases[] = {
        {0x00, {false, false, false}}, {0x02, {true, false, false}},  // Lock
        {0x10, {false, true, false}},                                 // Mod2
        {0x12, {true, true, false}},   {0x01, {false, false, false}}, // Shift
        {0x04, {false, false, false}},                                // Control
        {0xed, {false, false, false}}, // everything but Lock and Mod2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LockKeysFromX11State(c.state), c.keys) << c.state;
    }
}

} // namespace
