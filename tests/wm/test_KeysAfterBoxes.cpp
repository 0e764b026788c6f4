// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MessageListView.h"
#include "XdoTool.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>
#include <string>

// The keyboard after a message box or dialog, with real key presses: under
// openbox, and again with no window manager at all (the suite's
// --no-window-manager run), where nobody but the program gives the focus
// back once a box has gone.
namespace {

// The X server sends the keys to the main window: what xdotool presses
// reaches the program.
bool KeysGoTo(const QWidget& window) {
    return XdoTool({QStringLiteral("getwindowfocus")}).out.trimmed().toULongLong() ==
           static_cast<unsigned long long>(window.winId());
}

// Answers the next modal window with the key, as the user does.
void AnswerWith(const QString& key, bool& answered) {
    WhenModal([key, &answered](QWidget* modal) {
        answered = true;
        QPointer<QWidget> box = modal;
        // Qt may take the box as active before the X server sends it the
        // keys: a key pressed in between goes to the window behind.
        EXPECT_TRUE(QTest::qWaitFor([&] { return modal->isActiveWindow() && KeysGoTo(*modal); }))
            << "the box has no focus";
        PressKeys({key});
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull() || !box->isVisible(); }))
            << "the key did not close the box";
    });
}

class KeysAfterBoxesTest : public BrowserFixture {
protected:
    // A store of two messages and the browser on it, its list with the
    // keyboard focus and the line of the message "Minutes" selected; the
    // message boxes are real ones.
    CBrowserWnd& OpenOnAMessage() {
        WriteMessage("CSERVE/FCABINET/basket.in/A.plx", "Minutes", "Ann Smith", "Bob Jones",
                     Day(1995, 8, 15));
        WriteMessage("CSERVE/FCABINET/basket.in/B.plx", "Agenda", "Ann Smith", "Bob Jones",
                     Day(1995, 8, 16));
        CMainFrame& frame = Start();
        CBrowserWnd& browser = OpenBrowser();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.IsWorkRunning(); }));
        DoubleClickLine(QStringLiteral("Ann Smith"));
        DoubleClickLine(LineOf(QStringLiteral("Ann Smith")) + 1);
        const auto texts = LineTexts();
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].contains(QStringLiteral("Minutes")))
                browser.List().SetCurSel(i);
        }
        theApp().SetMessageBoxHook({});
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return KeysGoTo(frame) && browser.ListView()->hasFocus();
        })) << "the list has no focus to begin with";
        return browser;
    }

    // F5 reads the store again: a message written now shows in the list.
    void ExpectF5Refreshes(const char* name) {
        WriteMessage(std::string("CSERVE/FCABINET/basket.in/") + name + ".plx", "News", name,
                     "Bob Jones", Day(1995, 9, 1));
        PressKeys({QStringLiteral("F5")});
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return LineTexts().contains(QString::fromLatin1(name));
        })) << "F5 did not read the store again";
    }
};

TEST_F(KeysAfterBoxesTest, TheListHasTheKeysAtOnceAfterEveryBoxAndDialog) {
    CBrowserWnd& browser = OpenOnAMessage();
    CMainFrame& frame = Frame();
    const struct {
        const char* what;
        QStringList keys;
        const char* answer;
        const char* added;
    } boxes[] = {
        {"Delete's question, answered Yes", {"space", "Delete"}, "Return", "Carl"},
        {"the box of Ctrl+N", {"ctrl+n"}, "Return", "Dora"},
        {"About", {"alt+h", "a"}, "Escape", "Emil"},
        {"Set Earliest Date, cancelled", {"alt+o", "d"}, "Escape", "Fred"},
        {"Search for String, OK", {"alt+o", "s"}, "Return", "Gina"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        bool answered = false;
        AnswerWith(QString::fromLatin1(box.answer), answered);
        PressKeys(box.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return KeysGoTo(frame) && QGuiApplication::focusWindow() == frame.windowHandle() &&
                   QApplication::focusWidget() == browser.ListView();
        })) << "the focus is on "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nothing"));
        // The box blanked the message pane; it says "Ready" again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.StatusText() == QStringLiteral("Ready"); }))
            << frame.StatusText().toStdString();
        ExpectF5Refreshes(box.added);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.IsWorkRunning(); }));
    }
}

// The message is gone, and the viewer that had the keys before Delete's
// question still has them after the failure box.
TEST_F(KeysAfterBoxesTest, TheChildThatHadTheKeysGetsThemBack) {
    OpenOnAMessage();
    CMainFrame& frame = Frame();
    PressKeys({QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MdiArea()->subWindowList().size() == 2; }));
    QMdiSubWindow* viewer = frame.ActiveMdiChild();
    ASSERT_NE(viewer, frame.BrowserWnd());
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->window(), &frame);
    bool answered = false;
    AnswerWith(QStringLiteral("Return"), answered);
    PressKeys({QStringLiteral("ctrl+n")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return KeysGoTo(frame) && QGuiApplication::focusWindow() == frame.windowHandle() &&
               QApplication::focusWidget() == field;
    }));
    // Ctrl+F4 closes the viewer at once.
    PressKeys({QStringLiteral("ctrl+F4")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.MdiArea()->subWindowList().size() == 1; }));
}

// OK in an Options dialog rebuilds the list, which disables the browser for
// the time: the browser that was active stays so, not the viewer behind it.
TEST_F(KeysAfterBoxesTest, AnOptionsDialogLeavesTheActiveWindowActive) {
    CBrowserWnd& browser = OpenOnAMessage();
    CMainFrame& frame = Frame();
    PressKeys({QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MdiArea()->subWindowList().size() == 2; }));
    frame.MdiArea()->setActiveSubWindow(&browser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.ListView()->hasFocus(); }));
    const struct {
        const char* what;
        QStringList keys;
    } dialogs[] = {
        {"Set Earliest Date", {"alt+o", "d"}},
        {"Search for String", {"alt+o", "s"}},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        bool answered = false;
        AnswerWith(QStringLiteral("Return"), answered);
        PressKeys(dialog.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered && !frame.IsWorkRunning(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return KeysGoTo(frame) && frame.ActiveMdiChild() == &browser &&
                   QApplication::focusWidget() == browser.ListView();
        })) << frame.ActiveMdiChild()->windowTitle().toStdString();
    }
}

// Esc stops the browser's first scan, and then a refresh; F5 then reads
// the store whole, and the list has the keys at once.
TEST_F(KeysAfterBoxesTest, TheListHasTheKeysAfterAStoppedScanIsReadAgain) {
    for (int i = 0; i < 40; ++i)
        WriteMessage("CSERVE/FCABINET/basket.in/M" + std::to_string(i) + ".plx", "Note",
                     "Ann Smith", "Bob Jones", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    theApp().SetMessageBoxHook({});
    // Every call of the pump lets the keys in; the scan waits for Esc.
    theApp().SetPumpClock([now = std::make_shared<std::int64_t>(0)] { return *now += 1000; });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!frame.IsWorkRunning())
            return;
        watch.stop();
        PressKeys({QStringLiteral("Escape")});
        EXPECT_TRUE(QTest::qWaitFor([] { return theApp().Pump().StopRequested(); }))
            << "Esc did not reach the scan";
    });
    const struct {
        const char* what;
        QStringList keys;
        const char* added; // a correspondent the stopped scan does not list
    } scans[] = {
        {"the first scan", {"alt+v", "e"}, "Zed"},
        {"a refresh", {"F5"}, "Zoe"},
    };
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.what);
        const QString added = QString::fromLatin1(scan.added);
        WriteMessage(std::string("CSERVE/FCABINET/basket.in/") + scan.added + ".plx", "Note",
                     scan.added, "Bob Jones", Day(1995, 8, 15));
        watch.start(0);
        PressKeys(scan.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !watch.isActive() && frame.BrowserWnd() != nullptr && !frame.IsWorkRunning();
        }));
        ASSERT_FALSE(LineTexts().contains(added)) << "the scan was not stopped";
        CBrowserWnd& browser = *frame.BrowserWnd();

        PressKeys({QStringLiteral("shift"), QStringLiteral("F5")});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return LineTexts().contains(added) && !frame.IsWorkRunning(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return KeysGoTo(frame) && QApplication::focusWidget() == browser.ListView();
        })) << "the focus is on "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->metaObject()->className()
                    : "nothing");
        // The list's keys work: Down goes to the second line.
        browser.List().SetCurSel(0);
        PressKeys({QStringLiteral("Down")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return browser.List().GetCurSel() == 1; }));
    }
}

} // namespace
