// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkGuard.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs what the guard hands over after the work, as the frame does.
void RunDeferred(CWorkGuard& guard) {
    // TakeDeferred is evaluated once, before the first action runs, so the whole loop works
    // through that one batch.
    for (const auto& action : guard.TakeDeferred())
        action();
}

TEST(WorkGuardTest, NestedWorkEndsWithTheOutermost) {
    CWorkGuard guard;
    EXPECT_FALSE(guard.IsRunning());
    EXPECT_TRUE(guard.Begin());
    EXPECT_FALSE(guard.Begin()); // an expansion inside a rebuild
    EXPECT_TRUE(guard.IsRunning());
    // Two Begins are open here, so this End closes only the inner one: it returns false and the
    // guard stays running. True comes from the End that matches the outermost Begin.
    EXPECT_FALSE(guard.End());
    EXPECT_TRUE(guard.IsRunning());
    EXPECT_TRUE(guard.End());
    EXPECT_FALSE(guard.IsRunning());
}

TEST(WorkGuardTest, ActionsWaitForTheWorkAndRunInTheOrderTheyCame) {
    CWorkGuard guard;
    std::string ran;
    // With no work running, After calls the action before it returns.
    guard.After([&] { ran += "now;"; });
    EXPECT_EQ(ran, "now;");

    (void)guard.Begin();
    (void)guard.Begin();
    guard.After([&] { ran += "first;"; });
    guard.After([&] { ran += "second;"; });
    (void)guard.End();
    EXPECT_EQ(ran, "now;");
    (void)guard.End();
    EXPECT_EQ(ran, "now;") << "the frame runs them once the work's calls have returned";
    RunDeferred(guard);
    EXPECT_EQ(ran, "now;first;second;");
    // Taking the actions also empties the queue; otherwise the next frame would run them again.
    EXPECT_TRUE(guard.TakeDeferred().empty());
}

TEST(WorkGuardTest, ACloseAskedForDuringWorkIsKeptOnce) {
    CWorkGuard guard;
    int closes = 0;
    (void)guard.Begin();
    guard.DeferClose([&] { ++closes; });
    guard.DeferClose([&] { ++closes; });
    // The pending close outlives End and is cleared by the time RunDeferred has finished.
    EXPECT_TRUE(guard.IsCloseDeferred());
    (void)guard.End();
    RunDeferred(guard);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(guard.IsCloseDeferred());

    // Once carried out, a later close during work is kept again.
    (void)guard.Begin();
    guard.DeferClose([&] { ++closes; });
    (void)guard.End();
    RunDeferred(guard);
    EXPECT_EQ(closes, 2);
}

} // namespace
