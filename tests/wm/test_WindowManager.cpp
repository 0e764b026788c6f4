// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "BodyEdit.h"
#include "MailBrowserApp.h"
#include "ViewerWnd.h"
#include "XdoTool.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>

namespace {

using WindowManagerTest = AppFixture;

// Runs the main window under a real window manager and presses keys through xdotool. Most of the
// work happens on a frame that Start() creates inside the test process, while the two tests of the
// stored rectangle also launch the built binary and look at it from outside. The ini file in the
// fixture's directory links the two: a test writes it, the program runs and exits, and the test
// reads it back. The window manager answers in its own time, so a test polls for a state before it
// sends keys that depend on it.
QRect Outer(int left, int top, int right, int bottom) {
    // A QRect made from two points includes both corners, while the stored right and bottom lie
    // one past the edge. 100,100,600,500 thus gives a rectangle 500 wide and 400 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The main window framed and standing at `outer`, active, with the focus.
void WaitPlaced(CMainFrame& frame, const QRect& outer) {
    // Polled, because the window manager adds its frame and moves the window some time after it is
    // shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.frameGeometry() == outer; }))
        << "the frame stands at " << frame.frameGeometry().x() << "," << frame.frameGeometry().y()
        << " " << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
}

// Needed before PressKeys, since the X server hands the keys to whichever window has the focus. It
// returns void because ASSERT_TRUE leaves the function with a plain return.
void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Settle();
}

std::string StoredRect(const std::string& ini) {
    // The "=" straight after the name keeps MainFrameWindowMax from matching. The capture ends at
    // the line end and is empty when the key is absent.
    static const QRegularExpression key(QStringLiteral("MainFrameWindow=([^\\n]*)"));
    return key.match(QString::fromStdString(ini)).captured(1).toStdString();
}

// The program's client width and height as xdotool gives them.
QSize ClientSize(const QString& window) {
    // With --shell the answer comes as NAME=value lines. A missing value reads as 0, so a caller
    // that polls just sees a wrong size and asks again.
    const QString shell = XdoTool({"getwindowgeometry", "--shell", window}).out;
    const auto value = [&](const char* name) {
        return QRegularExpression(QString::fromLatin1(name) + QStringLiteral("=(\\d+)"))
            .match(shell)
            .captured(1)
            .toInt();
    };
    return QSize(value("WIDTH"), value("HEIGHT"));
}

// The program itself, started in `dir` and closed with File > Exit once its
// window's client size is as `shown` wants it; whether it went as a user
// sees it.
void StartAndCloseTheProgram(const QString& dir, const std::function<bool(QSize)>& shown) {
    // If an ASSERT returns early, the destructor of QProcess kills a program still running.
    QProcess program;
    program.setWorkingDirectory(dir);
    program.start(QStringLiteral(QUORVINE_BINARY), {});
    ASSERT_TRUE(program.waitForStarted());
    // --sync makes xdotool wait until a matching window exists. It prints one window id a line,
    // and the first is taken.
    const CXdoResult found =
        XdoTool({"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()),
                 "--name", "^Quorvine$"});
    const QString window = found.out.section(QLatin1Char('\n'), 0, 0);
    ASSERT_EQ(found.exitCode, 0) << "the program's window did not show";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(ClientSize(window)); }))
        << ClientSize(window).width() << "x" << ClientSize(window).height();
    // One xdotool call does both steps: the keys follow only when the window is active. Alt+F
    // opens the menu and x picks the entry.
    EXPECT_EQ(XdoTool({"windowactivate", "--sync", window, "key", "--delay", "50", "alt+f", "x"})
                  .exitCode,
              0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 10000))
        << "File > Exit did not end the program";
    EXPECT_EQ(program.exitCode(), 0);
}

// The outer frame has to come back unchanged. If the client rectangle were stored in its place,
// the window would shift or shrink by the borders at each start, which the repeated starts would
// bring out.
TEST_F(WindowManagerTest, TheStoredOuterFrameIsWhereTheWindowStandsAtEveryStart) {
    WriteIni("[Settings]\nMainFrameWindow=100,100,600,500\n");
    CMainFrame& frame = Start();
    WaitPlaced(frame, Outer(100, 100, 600, 500));
    // openbox draws a title bar: the client stands inside the frame.
    ASSERT_NE(frame.geometry(), frame.frameGeometry());
    // Kept as the measure for the later starts: from outside, the test asks xdotool for the client
    // size only.
    const QSize client = frame.geometry().size();
    Close();
    (void)theApp().ExitInstance(0);
    Settle();
    ASSERT_EQ(StoredRect(ReadIni()), "100,100,600,500");

    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE(start);
        StartAndCloseTheProgram(m_dir.path(), [&](QSize size) { return size == client; });
        ASSERT_EQ(StoredRect(ReadIni()), "100,100,600,500");
    }
}

// Closing a maximised window must store the normal rectangle, not the one that fills the screen,
// or there would be nothing to restore to.
TEST_F(WindowManagerTest, MaximisedStartsKeepTheNormalRectangleToRestoreTo) {
    WriteIni("[Settings]\nMainFrameWindow=60,50,560,450\nMainFrameWindowMax=1\n");
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE(start);
        // Maximised: as wide as the screen but for the borders.
        StartAndCloseTheProgram(m_dir.path(),
                                [&](QSize size) { return size.width() > screen.width() - 20; });
        ASSERT_EQ(StoredRect(ReadIni()), "60,50,560,450");
    }
    // The flag has to outlive the ten runs as well, because the start below relies on it to come
    // up maximised.
    EXPECT_NE(ReadIni().find("MainFrameWindowMax=1"), std::string::npos);

    // Restored, the window goes back to the stored rectangle.
    CMainFrame& frame = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMaximized(); }));
    frame.showNormal();
    WaitPlaced(frame, Outer(60, 50, 560, 450));
}

TEST_F(WindowManagerTest, AMinimisedChildChosenInTheWindowMenuComesBack) {
    CMainFrame& frame = Start();
    QMdiSubWindow* first = AddChild("First");
    AddChild("Second");
    // The first child is minimised while the second stays open, so the menu entry has to both
    // restore it and make it active.
    first->showMinimized();
    Settle();
    Activate(frame);
    PressKeys({"alt+w", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->isMinimized(); }));
    EXPECT_EQ(frame.ActiveMdiChild(), first);
}

TEST_F(WindowManagerTest, CtrlF6GoesToTheNextChildAndCtrlF4ClosesTheActiveOne) {
    CMainFrame& frame = Start();
    CViewerWnd* first = AddViewer("First");
    // A QPointer turns null when its object is deleted, which is how the test sees below that
    // Ctrl+F4 destroyed the viewer.
    QPointer<CViewerWnd> second = AddViewer("Second");
    Activate(frame);
    // The keys are pressed with the focus in the viewer's text, so the shortcuts have to work from
    // there.
    second->Body()->setFocus();
    Settle();
    // With two children, next and previous lead to the same one. The active child goes second,
    // first, second, first, second over the four key presses.
    PressKeys({"ctrl+F6"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.ActiveMdiChild() == first; }));
    PressKeys({"ctrl+shift+F6"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.ActiveMdiChild() == second; }));
    PressKeys({"ctrl+Tab"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.ActiveMdiChild() == first; }));
    PressKeys({"ctrl+shift+Tab"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.ActiveMdiChild() == second; }));
    PressKeys({"ctrl+F4"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }));
    EXPECT_EQ(frame.MdiArea()->subWindowList(), QList<QMdiSubWindow*>{first});
    EXPECT_TRUE(frame.isVisible());
}

// Each dialog that the keys open comes up over the main window, as its
// transient, with the focus.
TEST_F(WindowManagerTest, DialogsOpenOverTheMainWindow) {
    // The frame is 700 by 600, and each dialog has to fit inside it for the check below.
    WriteIni("[Settings]\nMainFrameWindow=300,200,1000,800\n");
    CMainFrame& frame = Start();
    WaitPlaced(frame, Outer(300, 200, 1000, 800));
    theApp().SetMessageBoxHook({});
    const struct {
        const char* what;
        QStringList keys;
    } dialogs[] = {
        {"About", {"alt+h", "a"}},
        {"Configure Directories", {"alt+o", "c"}},
        {"Set Earliest Date", {"alt+o", "d"}},
        {"Search for String", {"alt+o", "s"}},
        {"the message box of Ctrl+N", {"ctrl+n"}},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        Activate(frame);
        bool seen = false;
        // Set up before the keys are pressed, because the dialog they open is answered from this
        // handler.
        WhenModal([&](QWidget* modal) {
            seen = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            // The transient parent is what tells the window manager to keep the dialog above the
            // main window.
            EXPECT_EQ(modal->windowHandle()->transientParent(), frame.windowHandle());
            EXPECT_TRUE(frame.frameGeometry().contains(modal->frameGeometry()))
                << modal->frameGeometry().x() << "," << modal->frameGeometry().y();
            // Closed here so that the next round starts with no modal window in the way.
            modal->close();
        });
        PressKeys(dialog.keys);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }));
    }
}

} // namespace
