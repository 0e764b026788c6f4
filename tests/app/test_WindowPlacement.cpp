// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "MailBrowserApp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

namespace {

using WindowPlacementTest = AppFixture;

// The offscreen screen of the tests.
QRect Screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

QRect Outer(int left, int top, int right, int bottom) {
    // QRect takes its bottom right corner as the last pixel inside, while the stored rectangles
    // name the edge just past it. Outer(0, 0, 400, 400) thus ends at pixel 399 and is 400 wide.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// No settings file is written before the start, so the rectangle is the built-in default.
TEST_F(WindowPlacementTest, FreshStartPlacesTheWindowAtTheDefault) {
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.frameGeometry(), Outer(0, 0, 400, 400));
    EXPECT_FALSE(frame.isMaximized());
}

TEST_F(WindowPlacementTest, NormalCloseWritesTheOuterRectangleAndTheNextStartUsesIt) {
    CMainFrame& frame = Start();
    // frameGeometry() counts the window's frame and geometry() does not, so the differences are
    // the four frame margins. Both right edges name the last pixel inside, which makes the
    // one-pixel offset cancel out.
    const QMargins frameMargins(frame.geometry().left() - frame.frameGeometry().left(),
                                frame.geometry().top() - frame.frameGeometry().top(),
                                frame.frameGeometry().right() - frame.geometry().right(),
                                frame.frameGeometry().bottom() - frame.geometry().bottom());
    // move() places the outer corner but resize() sets the size without the frame, so the margins
    // are taken off first. An outer size of 300 by 200 at 50,60 then ends at 350,260.
    frame.move(50, 60);
    frame.resize(300 - frameMargins.left() - frameMargins.right(),
                 200 - frameMargins.top() - frameMargins.bottom());
    Settle();
    ASSERT_EQ(frame.frameGeometry(), Outer(50, 60, 350, 260));

    CMainFrame& next = Restart();
    // In a new file the flag comes before the rectangle. A key that is there already keeps its
    // line, which is why the order differs in the tests that start from a stored rectangle.
    EXPECT_EQ(ReadIni(), "[Settings]\nMainFrameWindowMax=0\nMainFrameWindow=50,60,350,260\n");
    EXPECT_EQ(next.Settings().Placement().m_rect, (CWindowRect{50, 60, 350, 260}));
    EXPECT_EQ(next.frameGeometry(), Outer(50, 60, 350, 260));
    EXPECT_FALSE(next.isMaximized());
}

// A maximised window fills the screen, and storing that rectangle would lose the place to go back
// to. The rectangle's line must therefore come through the close unchanged.
TEST_F(WindowPlacementTest, MaximisedCloseWritesOnlyTheFlagAndTheNextStartKeepsTheNormalPlace) {
    WriteIni("[Settings]\nMainFrameWindow=30,40,330,240\n");
    CMainFrame& frame = Start();
    ASSERT_EQ(frame.frameGeometry(), Outer(30, 40, 330, 240));
    frame.showMaximized();
    // The change of state may arrive only after showMaximized() has returned, so the test waits
    // for it before it closes the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMaximized(); }));
    Settle();

    CMainFrame& next = Restart();
    EXPECT_EQ(ReadIni(), "[Settings]\nMainFrameWindow=30,40,330,240\nMainFrameWindowMax=1\n");
    EXPECT_TRUE(next.isMaximized());
    EXPECT_EQ(next.frameGeometry(), Screen());

    // Leaving the maximised state shows that the restarted window was given its stored normal
    // rectangle as well as the flag.
    next.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.isMaximized(); }));
    Settle();
    EXPECT_EQ(next.frameGeometry(), Outer(30, 40, 330, 240));

    // Closed in the normal state again: both keys are written.
    Close();
    EXPECT_EQ(ReadIni(), "[Settings]\nMainFrameWindow=30,40,330,240\nMainFrameWindowMax=0\n");
}

// A minimised window counts as not maximised: the flag is written as 0 and the rectangle stays the
// one from before it was minimised.
TEST_F(WindowPlacementTest, MinimisedCloseStoresTheRectangleTheWindowHas) {
    WriteIni("[Settings]\nMainFrameWindow=10,20,310,220\n");
    CMainFrame& frame = Start();
    frame.showMinimized();
    Settle();
    Close();
    EXPECT_EQ(ReadIni(), "[Settings]\nMainFrameWindow=10,20,310,220\nMainFrameWindowMax=0\n");
}

TEST_F(WindowPlacementTest, StoredValuesPlaceTheWindow) {
    // The numbers are read as C literals, so 0x20 is 32 and 010 is 8. A corner that is not reached
    // keeps its default from 0,0,400,400. The last window is 400 by 300 and lies off the screen,
    // so it moves to the nearest corner: 800 - 400 = 400 and 800 - 300 = 500.
    const struct {
        const char* stored;
        QRect outer;
    } cases[] = {
        {"100,50,500,300", Outer(100, 50, 500, 300)},
        {"0x20,010,420,410", Outer(32, 8, 420, 410)}, // hexadecimal and octal
        {"100,50", Outer(100, 50, 400, 400)},         // the missing corners keep their defaults
        {"100;50,200,200", Outer(100, 0, 400, 400)},  // reading stops at the ';'
        {"junk", Outer(0, 0, 400, 400)},
        {"5000,5000,5400,5300", Outer(400, 500, 800, 800)}, // off every screen: moved back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The file has to be in place before Start(), and each pass ends its instance so that the
        // next case starts from its own file.
        WriteIni(std::string("[Settings]\nMainFrameWindow=") + c.stored + "\n");
        CMainFrame& frame = Start();
        EXPECT_EQ(frame.frameGeometry(), c.outer);
        (void)theApp().ExitInstance(0);
        Settle();
    }
}

TEST_F(WindowPlacementTest, ASettingsFileThatCannotBeWrittenDoesNotStopTheClose) {
    // A directory where the file should be: nothing can be read or written.
    std::filesystem::create_directory(IniPath());
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.frameGeometry(), Outer(0, 0, 400, 400));
    // The start tells once that the file could not be read; the close adds
    // nothing.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("could not be read")) << m_messages[0].toStdString();
    Close();
    // The frame is still used after Close(), so this test relies on the window being hidden and
    // not yet destroyed.
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
}

} // namespace
