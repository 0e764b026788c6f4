// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "TimerIds.h"

#include <QtTest/QTest>

namespace {

using BusyIndicationTest = AppFixture;

// Ticks are fed straight to OnTimer, so the order is set by the loop and not by a clock. The flag
// found on a tick picks the text and is then flipped: 0 gives the empty text and becomes 1, 1
// gives the busy text and becomes 0. Four rows make two full cycles.
TEST_F(BusyIndicationTest, BlinkTicksAlternateTheBusyTextAndTheEmptyText) {
    CMainFrame& frame = Start();
    const struct {
        const char* text;
        std::int16_t flagAfter;
    } ticks[] = {
        {"", 1},
        {"Sorting mail -- please wait.", 0},
        {"", 1},
        {"Sorting mail -- please wait.", 0},
    };
    // The rows hold only for a cycle that begins at 0; from 1 every row would be off by one.
    ASSERT_EQ(frame.Flags().StatusBlink(), 0);
    for (const auto& tick : ticks) {
        frame.OnTimer(IDT_BUSY_BLINK);
        EXPECT_EQ(frame.StatusText(), tick.text);
        EXPECT_EQ(frame.Flags().StatusBlink(), tick.flagAfter);
    }
}

// Each row sets the flag itself, so the rows do not depend on one another. 7 and -1 both end at 0,
// which makes the flip a logical not; 1 - 7 would leave -6.
TEST_F(BusyIndicationTest, AFlagHoldingAnythingButZeroShowsTheBusyText) {
    CMainFrame& frame = Start();
    const struct {
        std::int16_t flag;
        const char* text;
        std::int16_t flagAfter;
    } ticks[] = {
        {0, "", 1},
        {1, "Sorting mail -- please wait.", 0},
        {7, "Sorting mail -- please wait.", 0},
        {-1, "Sorting mail -- please wait.", 0},
    };
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.flag);
        frame.Flags().SetStatusBlink(tick.flag);
        frame.OnTimer(IDT_BUSY_BLINK);
        EXPECT_EQ(frame.StatusText(), tick.text);
        EXPECT_EQ(frame.Flags().StatusBlink(), tick.flagAfter);
    }
}

TEST_F(BusyIndicationTest, ATickOfAnotherIdChangesNothing) {
    CMainFrame& frame = Start();
    // Both states are tried because a blink would write a different text from each, and "as it
    // was" equals neither.
    for (std::int16_t flag : {0, 1}) {
        frame.Flags().SetStatusBlink(flag);
        frame.SetStatusText("as it was");
        for (int id : {0, 1, 110, 112, 0x7fff}) {
            frame.OnTimer(id);
            EXPECT_EQ(frame.StatusText(), "as it was") << id;
            EXPECT_EQ(frame.Flags().StatusBlink(), flag) << id;
        }
    }
}

TEST_F(BusyIndicationTest, StartBlinksFromTheKeptStateAndStopShowsReady) {
    CMainFrame& frame = Start();
    frame.Flags().SetStatusBlink(1); // kept from an earlier busy period
    frame.StartBusyIndication();
    EXPECT_TRUE(frame.IsBusyIndicationRunning());
    // qWaitFor runs the event loop, so the timer can fire. The busy text is awaited first because
    // the kept flag is 1.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.StatusText() == "Sorting mail -- please wait."; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.StatusText().isEmpty(); }));
    frame.StopBusyIndication();
    EXPECT_FALSE(frame.IsBusyIndicationRunning());
    EXPECT_EQ(frame.StatusText(), "Ready");
    // No tick comes after the stop.
    const std::int16_t flag = frame.Flags().StatusBlink();
    // The flag is compared as well as the text, since a late tick would flip it.
    QTest::qWait(300);
    EXPECT_EQ(frame.StatusText(), "Ready");
    EXPECT_EQ(frame.Flags().StatusBlink(), flag);
}

} // namespace
