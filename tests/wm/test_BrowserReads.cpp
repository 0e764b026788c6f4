// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "XdoTool.h"

#include <QApplication>
#include <QtTest/QTest>
#include <filesystem>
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

} // namespace
