// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "XdoTool.h"

#include <QApplication>
#include <QtTest/QTest>

// The browser's list under real clicks of the X server, whose double-click
// is two presses close together.
namespace {

using BrowserClicksTest = BrowserFixture;

TEST_F(BrowserClicksTest, ADoubleClickOnALinesBoxOpensOrClosesItOnce) {
    WriteMessage("CSERVE/FCABINET/basket.in/A.plx", "Minutes", "Ann Smith", "Bob Jones",
                 Day(1995, 8, 15));
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.IsWorkRunning(); }));
    CMessageListView& view = *browser.ListView();
    const int line = LineOf(QStringLiteral("Ann Smith"));
    const int linesClosed = static_cast<int>(LineTexts().size());
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "closed" : "open");
        // The box is the correspondent's first glyph, at the line's left.
        const QRect row = view.visualRect(view.Model()->index(line));
        const QPoint box = view.viewport()->mapToGlobal(QPoint(row.left() + 8, row.center().y()));
        ASSERT_EQ(XdoTool({"mousemove", QString::number(box.x()), QString::number(box.y()), "click",
                           "--repeat", "2", "--delay", "80", "1"})
                      .exitCode,
                  0);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !frame.IsWorkRunning() &&
                   (static_cast<int>(LineTexts().size()) > linesClosed) == open;
        })) << LineTexts().join(QLatin1Char('|')).toStdString();
        // No third click counts the next pair as one more double-click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
}

} // namespace
