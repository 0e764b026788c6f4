// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeysReturn.h"
#include "StatusState.h"

#include <gtest/gtest.h>

namespace {

// Feeds two decisions with fixed inputs: KeysReturnTo picks a target from three flags, and
// CStatusState::AfterBox picks the blink or the idle text from one. In the table the third flag
// wins over the others, then the first, then the second; Frame is left when none is set.
TEST(KeysReturnTest, TheKeysGoBackToWhatHadThemWhileItIsThere) {
    const struct {
        const char* what;
        CKeysBefore before;
        EKeysReturn expected;
    } cases[] = {
        {"the control is still usable", {true, true, false}, EKeysReturn::Control},
        {"the control went, its window did not", {false, true, false}, EKeysReturn::Child},
        {"both went", {false, false, false}, EKeysReturn::Frame},
        {"a viewer opened meanwhile keeps them", {true, true, true}, EKeysReturn::NewChild},
        {"a new child over a gone window", {false, false, true}, EKeysReturn::NewChild},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeysReturnTo(c.before), c.expected);
    }
}

TEST(StatusAfterBoxTest, TheBlinkComesBackOnlyWhereItRan) {
    EXPECT_EQ(CStatusState::AfterBox(true), CStatusState::EAfterBox::Blink);
    EXPECT_EQ(CStatusState::AfterBox(false), CStatusState::EAfterBox::IdleText);
}

} // namespace
