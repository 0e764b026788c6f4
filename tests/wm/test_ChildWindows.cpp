// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MessageListView.h"
#include "XdoTool.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

// The client area's children under openbox, opened with real keys.
namespace {

using ChildWindowsTest = BrowserFixture;

// A viewer opened from a maximised browser fills the client area, as the
// browser did; the one opened after it is restored takes its own size.
TEST_F(ChildWindowsTest, AViewerOpenedWhileTheActiveChildIsMaximisedFillsTheArea) {
    WriteMessage("CSERVE/FCABINET/basket.in/A.plx", "Minutes", "Ann Smith", "Bob Jones",
                 Day(1995, 8, 15));
    WriteIni("[Settings]\nMainFrameWindow=60,50,1260,1000\nMainFrameWindowMax=1\n");
    CMainFrame& frame = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMaximized(); }));
    CBrowserWnd& browser = OpenBrowser();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.IsWorkRunning(); }));
    DoubleClickLine(QStringLiteral("Ann Smith"));
    DoubleClickLine(LineOf(QStringLiteral("Ann Smith")) + 1);
    browser.List().SetCurSel(LineOf(QStringLiteral("Ann Smith")) + 2);
    browser.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.ListView()->hasFocus(); }));
    const QSize area = frame.MdiArea()->viewport()->size();

    PressKeys({QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MdiArea()->subWindowList().size() == 2; }));
    QMdiSubWindow* viewer = frame.ActiveMdiChild();
    ASSERT_NE(viewer, &browser);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return viewer->isMaximized() && viewer->size() == area && !frame.IsWorkRunning();
    })) << viewer->width()
        << "x" << viewer->height() << " in " << area.width() << "x" << area.height();
    // It stays so once everything the opening set off has run.
    QTest::qWait(300);
    EXPECT_EQ(viewer->size(), area);
    EXPECT_TRUE(viewer->isMaximized());
    // Restored, it takes the size a viewer opens with.
    viewer->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->size() == area * 3 / 4; }))
        << viewer->width() << "x" << viewer->height();
}

} // namespace
