// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "TimerIds.h"

#include <QtTest/QTest>

namespace {

using BusyIndicationTest = AppFixture;

// Ticks are fed in by hand, so no real time passes. A tick shows the text that belongs to the
// current flag and then flips it: 0 gives the empty text, 1 the busy text.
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
    ASSERT_EQ(frame.Status().Blink().State(), 0);
    for (const auto& tick : ticks) {
        frame.OnTimer(IDT_BUSY_BLINK);
        EXPECT_EQ(frame.StatusText(), tick.text);
        EXPECT_EQ(frame.Status().Blink().State(), tick.flagAfter);
    }
}

TEST_F(BusyIndicationTest, ATickOfAnotherIdChangesNothing) {
    CMainFrame& frame = Start();
    for (std::int16_t flag : {0, 1}) {
        // The flag alternates, so at most one tick is needed to reach the wanted state.
        while (frame.Status().Blink().State() != flag)
            frame.OnTimer(IDT_BUSY_BLINK);
        // A text that neither blink phase shows, so any write by the foreign tick would be seen.
        frame.SetStatusText("as it was");
        for (int id : {0, 1, 110, 112, 0x7fff}) {
            frame.OnTimer(id);
            EXPECT_EQ(frame.StatusText(), "as it was") << id;
            EXPECT_EQ(frame.Status().Blink().State(), flag) << id;
        }
    }
}

TEST_F(BusyIndicationTest, StartBlinksFromTheKeptStateAndStopShowsReady) {
    CMainFrame& frame = Start();
    frame.OnTimer(IDT_BUSY_BLINK); // an earlier busy period ended here
    ASSERT_EQ(frame.Status().Blink().State(), 1);
    frame.StartBusyIndication();
    EXPECT_TRUE(frame.IsBusyIndicationRunning());
    // The status is empty after the tick above, so the busy text can come only from the started
    // timer. qWaitFor runs the event loop, which lets that timer fire.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.StatusText() == "Sorting mail -- please wait."; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.StatusText().isEmpty(); }));
    frame.StopBusyIndication();
    EXPECT_FALSE(frame.IsBusyIndicationRunning());
    EXPECT_EQ(frame.StatusText(), "Ready");
    // No tick comes after the stop.
    const std::int16_t flag = frame.Status().Blink().State();
    QTest::qWait(300);
    EXPECT_EQ(frame.StatusText(), "Ready");
    EXPECT_EQ(frame.Status().Blink().State(), flag);
}

} // namespace
