// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "StatusBar.h"
#include "XdoTool.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>
#include <string>

// The browser reading the store, at its first read and at F5, as the user
// sees it under openbox: the list's view and the status bar.
namespace {

class BrowserReadsTest : public BrowserFixture {
protected:
    // Sixty correspondents, Name00 to Name59, each with a message to Zoe.
    void WriteNames() const {
        for (int i = 0; i < 60; ++i) {
            const std::string name = "Name" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            WriteMessage(MessagePath(i), "Note", name, "Zoe", Day(1995, 8, 15));
        }
    }
    [[nodiscard]] static std::string MessagePath(int i) {
        return "CSERVE/FCABINET/basket.in/M" + std::to_string(i) + ".plx";
    }
    // The text of the line at the top of the list's view.
    [[nodiscard]] QString FirstInView() const {
        const CMessageListView& view = *Browser().ListView();
        return view.indexAt(QPoint(4, 4)).data().toString();
    }
    [[nodiscard]] bool SelectionInView() const {
        const CMessageListView& view = *Browser().ListView();
        const QRect line = view.visualRect(view.Model()->index(Browser().List().GetCurSel()));
        return view.viewport()->rect().contains(line);
    }
};

// F5 leaves the line the user scrolled to at the top of the view; once
// that line is gone, the selected line stays in view.
TEST_F(BrowserReadsTest, F5KeepsTheFirstLineInViewOrTheSelectionInView) {
    WriteNames();
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.IsWorkRunning(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.ListView()->hasFocus(); }));
    // End, back up a page, then down three lines: lines far from the top in
    // view, the selection among them below the first.
    PressKeys({"End", "Prior", "Down", "Down", "Down"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return LineTexts().indexOf(FirstInView()) > 20; }));
    QTest::qWait(300);
    const QString first = FirstInView();
    const QString selected = LineTexts()[browser.List().GetCurSel()];
    ASSERT_NE(selected, first);

    WriteMessage("CSERVE/FCABINET/basket.in/New.plx", "News", "Aaron", "Zoe", Day(1995, 9, 1));
    PressKeys({"F5"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LineTexts().contains(QStringLiteral("Aaron")) && !frame.IsWorkRunning(); }));
    EXPECT_EQ(FirstInView().toStdString(), first.toStdString());
    EXPECT_EQ(LineTexts()[browser.List().GetCurSel()].toStdString(), selected.toStdString());

    // The first line in view goes with its only message.
    const int gone = static_cast<int>(LineTexts().indexOf(first)) - 1; // Aaron came first
    std::filesystem::remove(std::filesystem::path(m_dir.path().toStdString()) / MessagePath(gone));
    // Another key first: the X server's test keyboard lets a key's release
    // wait for the next press, and one key pressed twice would come as one.
    PressKeys({"shift", "F5"});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !LineTexts().contains(first) && !frame.IsWorkRunning(); }));
    EXPECT_EQ(LineTexts()[browser.List().GetCurSel()].toStdString(), selected.toStdString());
    EXPECT_TRUE(SelectionInView()) << "the view shows " << FirstInView().toStdString();
}

// What of the status bar the user sees: every pane inside the bar, none
// over another; the names of those that are not.
std::string PanesThatOverlap(const CStatusBar& bar) {
    std::vector<const QWidget*> panes;
    for (const QWidget* pane : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pane->isVisible())
            panes.push_back(pane);
    }
    const auto name = [](const QWidget* pane) {
        return pane->objectName().isEmpty() ? std::string(pane->metaObject()->className())
                                            : pane->objectName().toStdString();
    };
    std::string overlapping;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (!bar.rect().contains(panes[i]->geometry()))
            overlapping += name(panes[i]) + " outside the bar; ";
        for (std::size_t j = i + 1; j < panes.size(); ++j) {
            if (panes[i]->geometry().intersects(panes[j]->geometry()))
                overlapping += name(panes[i]) + " over " + name(panes[j]) + "; ";
        }
    }
    return overlapping;
}

// In a narrow main window, the first read, a refresh and the list after
// them: the status bar's panes share its width and stand apart, and the
// window keeps its width.
TEST_F(BrowserReadsTest, TheStatusBarsPanesNeverOverlap) {
    WriteNames();
    WriteIni("[Settings]\nMainFrameWindow=100,100,400,400\n");
    CMainFrame& frame = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.frameGeometry().width() == 300; }));
    // Every call of the pump lets the check run while the mail is read.
    theApp().SetPumpClock([now = std::make_shared<std::int64_t>(0)] { return *now += 1000; });
    const CStatusBar& bar = *frame.StatusBar();
    std::string duringRead;
    bool readSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (bar.ProgressText().startsWith(QStringLiteral("Reading mail: "))) {
            readSeen = true;
            // The first fault seen is told.
            if (duringRead.empty())
                duringRead = PanesThatOverlap(bar);
            if (duringRead.empty() && frame.frameGeometry().width() != 300)
                duringRead = "the window widened";
        }
    });
    const struct {
        const char* what;
        QStringList keys;
    } reads[] = {
        {"the first read", {"alt+v", "e"}},
        {"a refresh", {"F5"}},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        readSeen = false;
        duringRead.clear();
        watch.start(0);
        PressKeys(read.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return readSeen && !frame.IsWorkRunning(); }));
        watch.stop();
        EXPECT_EQ(duringRead, "");
        Settle();
        EXPECT_EQ(PanesThatOverlap(bar), "");
        EXPECT_EQ(frame.frameGeometry().width(), 300);
    }
}

} // namespace
