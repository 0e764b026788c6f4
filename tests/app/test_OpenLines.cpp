// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "ViewerWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

namespace {

using OpenLinesTest = BrowserFixture;

constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";

// Gives the path relative to the test's directory: InBasket("A") is
// "CSERVE/FCABINET/basket.in/A.plx".
std::string InBasket(const std::string& name) {
    return IN_BASKET + name + ".plx";
}

QList<CViewerWnd*> Viewers(const CMainFrame& frame) {
    QList<CViewerWnd*> viewers;
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
        // The browser is a child of the MDI area too, so the cast filters the list down to
        // viewers. It returns null for any other kind of window.
        if (auto* viewer = qobject_cast<CViewerWnd*>(child))
            viewers.append(viewer);
    }
    return viewers;
}

TEST_F(OpenLinesTest, CorrespondentOpensIntoTheGroupsItHasMailIn) {
    // Ann only sends, Bea only receives, Cid does both.
    WriteMessage(InBasket("A"), "One", "Ann Baker", "Bea Cole", Day(1995, 1, 1));
    WriteMessage(InBasket("B"), "Two", "Cid Dunn", "Bea Cole", Day(1995, 1, 2));
    // This message gives Bea mail in both directions: Three is from her, One and Two are to her.
    // That is why her line opens into two groups, while Ann, who only sent One, gets a single
    // group.
    WriteMessage(InBasket("C"), "Three", "Bea Cole", "Dot Eliot", Day(1995, 1, 3));
    WriteMessage(InBasket("D"), "Four", "Dot Eliot", "Cid Dunn", Day(1995, 1, 4));
    Start();
    OpenBrowser();
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole", "Cid Dunn", "Dot Eliot"}));
    const struct {
        const char* name;
        QStringList groups;
    } cases[] = {
        {"Ann Baker", {"Mail from Ann Baker:"}},
        {"Bea Cole", {"Mail from Bea Cole:", "Mail sent to Bea Cole:"}},
        {"Cid Dunn", {"Mail from Cid Dunn:", "Mail sent to Cid Dunn:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int line = LineOf(QString::fromUtf8(c.name));
        DoubleClickLine(line);
        EXPECT_EQ(LineTexts().mid(line + 1, c.groups.size()), c.groups);
        DoubleClickLine(line); // closed again
        // Back to the four correspondents, so the line index found for the next case is not
        // shifted by groups left open.
        EXPECT_EQ(LineTexts().size(), 4);
    }
    // One who only received mail.
    WriteMessage(InBasket("E"), "Five", "Ann Baker", "Eve Fox", Day(1995, 1, 5));
    // The new file is picked up by closing the browser and opening it again. Ann's second message
    // adds no line for her; only Eve is new.
    Browser().close();
    Settle();
    OpenBrowser();
    DoubleClickLine("Eve Fox");
    // Eve sorts last, so everything after her line belongs to her, and mid() without a length
    // would show any extra group.
    EXPECT_EQ(LineTexts().mid(LineOf("Eve Fox") + 1), QStringList({"Mail sent to Eve Fox:"}));
}

// The files are written out of date order, and one date lies in 2000. It is shown as 01/03/00 yet
// must stand above 08/15/95, so the order has to come from the real date and not from the text on
// the line.
TEST_F(OpenLinesTest, GroupListsItsMessagesNewestFirstWithTheirDates) {
    WriteMessage(InBasket("A"), "Minutes", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    WriteMessage(InBasket("B"), "Budget", "Ann Baker", "Bea Cole", Day(1994, 3, 1));
    WriteMessage(InBasket("C"), "Plans", "Ann Baker", "Bea Cole", Day(1995, 2, 2));
    WriteMessage(InBasket("D"), "New century", "Ann Baker", "Bea Cole", Day(2000, 1, 3));
    Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    DoubleClickLine("Mail from Ann Baker:");

    EXPECT_EQ(LineTexts(),
              QStringList({"Ann Baker", "Mail from Ann Baker:", "01/03/00 New century",
                           "08/15/95 Minutes", "02/02/95 Plans", "03/01/94 Budget", "Bea Cole"}));
    EXPECT_EQ(Frame().StatusText(), "Ready");
}

TEST_F(OpenLinesTest, OpenLineClosesOnTheNextDoubleClickWithItsLinesBelow) {
    WriteMessage(InBasket("A"), "Minutes", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    WriteMessage(InBasket("B"), "Reply", "Bea Cole", "Ann Baker", Day(1995, 8, 16));
    Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    DoubleClickLine("Mail from Ann Baker:");
    DoubleClickLine("Mail sent to Ann Baker:");
    // Six lines: Ann, her two groups with one message each, and Bea.
    ASSERT_EQ(LineTexts().size(), 6);
    // A marker text: opening a line ends with "Ready" in the pane, so the marker survives only if
    // closing never touches it.
    Frame().SetStatusText(QStringLiteral("unchanged"));

    DoubleClickLine("Mail from Ann Baker:");
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Mail from Ann Baker:",
                                        "Mail sent to Ann Baker:", "08/16/95 Reply", "Bea Cole"}));
    // Closes the correspondent while the "sent to" group is still open, so lines two levels down
    // must disappear as well.
    DoubleClickLine("Ann Baker");
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
    // Closing shows no busy indication.
    EXPECT_EQ(Frame().StatusText(), "unchanged");
}

TEST_F(OpenLinesTest, MessageLineOpensAViewerEachTime) {
    WriteMessage(InBasket("A"), "Minutes", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    DoubleClickLine("Mail from Ann Baker:");

    DoubleClickLine("08/15/95 Minutes");
    ASSERT_EQ(Viewers(frame).size(), 1);
    EXPECT_EQ(Viewers(frame)[0]->windowTitle(), "EMail Viewer - \u2068Minutes\u2069");
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), Viewers(frame)[0]);
    EXPECT_EQ(frame.StatusText(), "Ready");

    DoubleClickLine("08/15/95 Minutes");
    // The second double click creates another viewer for the same message instead of bringing the
    // first one to the front.
    EXPECT_EQ(Viewers(frame).size(), 2);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OpenLinesTest, MessageWhoseFileIsGoneSaysSoAndOpensNothing) {
    WriteMessage(InBasket("A"), "Minutes", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    DoubleClickLine("Mail from Ann Baker:");
    // Removed after the group was opened, so the line is still there to be clicked and the failure
    // comes when the message is read.
    std::filesystem::remove(std::filesystem::path(m_dir.path().toStdString()) / InBasket("A"));

    DoubleClickLine("08/15/95 Minutes");

    EXPECT_TRUE(Viewers(frame).isEmpty());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("A.plx")) << m_messages[0].toStdString();
    EXPECT_EQ(frame.StatusText(), "Ready");
    // A failed opening must leave the browser usable and the pane at "Ready", just as a successful
    // one does.
    EXPECT_TRUE(Browser().isEnabled());
}

TEST_F(OpenLinesTest, KeysMoveTheSelectionAndEnterOpensAsADoubleClickDoes) {
    // Four senders and one shared recipient make five lines, with Zed Young at index 4. The
    // expected selections below rest on that count.
    for (const char* name : {"Ann Baker", "Bea Cole", "Cid Dunn", "Dot Eliot"})
        WriteMessage(InBasket(name), "Hi", name, "Zed Young", Day(1995, 1, 1));
    Start();
    CBrowserWnd& browser = OpenBrowser();
    CMessageListView* view = browser.ListView();
    view->setFocus();
    ASSERT_EQ(browser.List().GetCurSel(), -1);
    const struct {
        Qt::Key key;
        int selected;
    } steps[] = {
        {Qt::Key_Down, 0},   {Qt::Key_Down, 1}, {Qt::Key_End, 4}, {Qt::Key_Down, 4},
        {Qt::Key_Up, 3},     {Qt::Key_Home, 0}, {Qt::Key_Up, 0},  {Qt::Key_PageDown, 4},
        {Qt::Key_PageUp, 0}, {Qt::Key_Down, 1},
    };
    for (const auto& step : steps) {
        QTest::keyClick(view, step.key);
        EXPECT_EQ(browser.List().GetCurSel(), step.selected) << step.key;
    }
    // The view's own current index must follow the list's selection, since the two are read
    // through different objects.
    EXPECT_EQ(view->currentIndex().row(), 1);

    QTest::keyClick(view, Qt::Key_Return);
    Settle();
    EXPECT_EQ(LineTexts().mid(1, 3), QStringList({"Bea Cole", "Mail from Bea Cole:", "Cid Dunn"}));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Enter);
    Settle();
    EXPECT_EQ(LineTexts()[3], "01/01/95 Hi");
    EXPECT_TRUE(view->hasFocus());

    // Typing a name's first letters selects its line.
    QTest::keyClicks(view, QStringLiteral("do"));
    // The letters are typed in lower case and still find "Dot Eliot", the only line that begins
    // with them.
    EXPECT_EQ(browser.List().GetCurSel(), LineOf("Dot Eliot"));
}

TEST_F(OpenLinesTest, OpenedGroupScrollsIntoViewButNeverPastItsOwnLine) {
    // Forty correspondents, the first with thirty messages: more than a
    // view of ten lines holds.
    for (int i = 0; i < 30; ++i) {
        // The day runs from 1 to 30, so all thirty dates stay valid within January.
        WriteMessage(InBasket("A" + std::to_string(i)), "Note " + std::to_string(i), "Aaron Abel",
                     "Zed Young", Day(1995, 1, 1 + i));
    }
    for (int i = 0; i < 40; ++i) {
        // Tens become a letter and units a digit, so alphabetical and numerical order agree: 0
        // gives "Person A0", 9 gives "Person A9" and 27 gives "Person C7".
        const std::string name =
            "Person " + std::string(1, static_cast<char>('A' + i / 10)) + std::to_string(i % 10);
        WriteMessage(InBasket("P" + std::to_string(i)), "Hi", name, "Zed Young", Day(1995, 2, 1));
    }
    Start();
    CBrowserWnd& browser = OpenBrowser();
    CMessageListView* view = browser.ListView();
    // Ten whole lines and the list's border.
    browser.Client()->resize(300, 35 + 160 + 2 * view->frameWidth() + 5);
    Settle();
    // The scroll positions below are worked out for ten visible lines, so another height would
    // make them meaningless.
    ASSERT_EQ(view->VisibleLineCount(), 10);

    // Near the top with room for both groups: nothing moves.
    DoubleClickLine("Aaron Abel");
    EXPECT_EQ(view->GetTopIndex(), 0);
    // Thirty messages do not fit: the group line becomes the top line.
    DoubleClickLine("Mail from Aaron Abel:");
    EXPECT_EQ(view->GetTopIndex(), 1);

    // A line at the bottom of the view whose lines would fall below it: the
    // view moves just far enough for them.
    DoubleClickLine("Aaron Abel");
    view->SetTopIndex(LineOf("Person A9") - 9);
    DoubleClickLine("Person A9");
    // Person A9 only sent mail, so one group line opens at 11. The view moves by that one line,
    // from top index 1 to 2, which is 10 - 8.
    EXPECT_EQ(view->GetTopIndex(), LineOf("Person A9") - 8);
}

} // namespace
