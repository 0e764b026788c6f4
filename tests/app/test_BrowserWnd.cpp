// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "ResourceIds.h"
#include "ResourceImages.h"

#include <QAccessible>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Opens the browser child window in a started main frame, drives it with clicks, keys and resizes,
// and checks the lines, geometry, pixels and accessibility tree that result. Messages go into the
// store first, then Start and OpenBrowser run, because the lines come from a scan made when the
// browser is built. A file written after that appears only once the browser is closed and opened
// again. Settle follows a click, resize or close so that its effects have arrived before anything
// is read.
constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";

class BrowserWndTest : public BrowserFixture {
protected:
    // A browser on one message from Walter to Ann, its client 300 x 200.
    CBrowserWnd& OpenOnOneMessage() {
        // One message yields two lines, because sender and recipient both count as correspondents:
        // row 0 is Ann Baker, row 1 Walter Brennan.
        WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                     Day(1995, 8, 15));
        Start();
        CBrowserWnd& browser = OpenBrowser();
        // A fixed client size makes the line rectangles and the grabbed images independent of the
        // size the frame gave its child.
        browser.Client()->resize(300, 200);
        Settle();
        return browser;
    }
};

// Counts from the MDI area's own list, not from the frame's browser pointer, so a second or
// leftover window is noticed even when that pointer looks right. Children of another class add
// nothing.
int BrowserCount(const CMainFrame& frame) {
    int count = 0;
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
        count += qobject_cast<CBrowserWnd*>(child) != nullptr ? 1 : 0;
    return count;
}

// QImage comparison also depends on the pixel format, so the grab is brought to the same format as
// the bitmaps it is compared with.
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(BrowserWndTest, ViewCommandListsTheCorrespondentsByNameAndEndsReady) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    WriteMessage(std::string(IN_BASKET) + "B.plx", "Re: Hi", "Ann Baker", "Walter Brennan",
                 Day(1995, 8, 16));
    WriteMessage(std::string(IN_BASKET) + "C.plx", "Figures", "Carla Diaz", "Ann Baker",
                 Day(1995, 8, 17));
    CMainFrame& frame = Start();

    CBrowserWnd& browser = OpenBrowser();

    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Carla Diaz", "Walter Brennan"}));
    EXPECT_EQ(browser.windowTitle(), "EMail Browser");
    EXPECT_TRUE(browser.isVisible());
    // The browser is itself the MDI subwindow, so the two addresses can be compared directly.
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), &browser);
    EXPECT_EQ(frame.StatusText(), "Ready");
    EXPECT_EQ(frame.Flags().BrowserOpen(), 1);
    EXPECT_EQ(frame.Flags().BrowserEnabled(), 1);
    EXPECT_TRUE(frame.CommandAction(ID_VIEW_BROWSER)->isEnabled());
}

TEST_F(BrowserWndTest, ViewCommandWhileOpenBringsThatBrowserToTheFront) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    // The new child takes the front. The assertion after it matters: were the browser still
    // active, the final check would pass without the command having done anything.
    QMdiSubWindow* other = AddChild(QStringLiteral("Other"));
    ASSERT_EQ(frame.MdiArea()->activeSubWindow(), other);
    // A message that arrives now is not listed: no second scan.
    WriteMessage(std::string(IN_BASKET) + "B.plx", "Later", "Zoe Young", "Ann Baker",
                 Day(1995, 8, 16));

    // Compares addresses: the second command must hand back the same object, not an equal looking
    // new one.
    EXPECT_EQ(&OpenBrowser(), &browser);

    EXPECT_EQ(BrowserCount(frame), 1);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), &browser);
    EXPECT_FALSE(LineTexts().contains("Zoe Young"));
}

TEST_F(BrowserWndTest, ToolbarButtonOpensTheBrowserAsTheMenuItemDoes) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    CMainFrame& frame = Start();
    // widgetForAction gives null for an action that is not on the toolbar, so the pointer is
    // checked before it is clicked.
    QWidget* button = frame.ToolBar()->widgetForAction(frame.CommandAction(ID_VIEW_BROWSER));
    ASSERT_NE(button, nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    Settle();

    // The click bypasses the fixture's OpenBrowser, so the frame's own pointer has to show that a
    // browser exists before its lines are read.
    ASSERT_NE(frame.BrowserWnd(), nullptr);
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Walter Brennan"}));
}

TEST_F(BrowserWndTest, ClosedAndOpenedAgainShowsOnlyCorrespondentsOfAFreshScan) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    CMainFrame& frame = Start();
    OpenBrowser();
    // Opening Ann adds her group line, 2 + 1 = 3. The reopened browser must not inherit that line,
    // which is why the last check compares names and not just the count, again 3.
    DoubleClickLine("Ann Baker");
    ASSERT_EQ(LineTexts().size(), 3);

    Browser().close();
    Settle();
    // Three separate traces of the window have to go: the flag, the frame's pointer and the MDI
    // child.
    EXPECT_EQ(frame.Flags().BrowserOpen(), 0);
    EXPECT_EQ(frame.BrowserWnd(), nullptr);
    EXPECT_EQ(BrowserCount(frame), 0);
    WriteMessage(std::string(IN_BASKET) + "B.plx", "Later", "Zoe Young", "Ann Baker",
                 Day(1995, 8, 16));

    OpenBrowser();
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Walter Brennan", "Zoe Young"}));
    EXPECT_EQ(BrowserCount(frame), 1);
}

TEST_F(BrowserWndTest, EmptyStoreGivesAnEmptyListAndTheThreeButtons) {
    Start();
    CBrowserWnd& browser = OpenBrowser();

    EXPECT_TRUE(LineTexts().isEmpty());
    // Direct children only, so a button nested deeper, for instance inside the list, would not be
    // counted among the three.
    const QList<QPushButton*> buttons =
        browser.Client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    QStringList texts;
    for (const QPushButton* button : buttons)
        texts.append(button->text());
    // Created in this order, so Tab visits them so; each has its mnemonic.
    EXPECT_EQ(texts, QStringList({"&Mark/Clear", "&Delete", "&Archive"}));
}

TEST_F(BrowserWndTest, ButtonsKeepTheirPlacesAndTheListFillsTheRest) {
    Start();
    CBrowserWnd& browser = OpenBrowser();
    // The list starts at (5, 35), below a 25 pixel button with 5 above and 5 under it, and keeps 5
    // free at the right and bottom. A 400 x 300 client leaves 400 - 10 = 390 by 300 - 40 = 260.
    // For 8 x 30 the same sums give -2 and -10, which must come out as 0.
    const struct {
        QSize client;
        QRect list;
    } cases[] = {
        {{400, 300}, {5, 35, 390, 260}},
        {{250, 120}, {5, 35, 240, 80}},
        // Too small for any list: the buttons stay as they are.
        {{8, 30}, {5, 35, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client.width());
        browser.Client()->resize(c.client);
        Settle();
        EXPECT_EQ(browser.ListView()->geometry(), c.list);
        // The buttons stand 5 pixels apart whatever the client size: 5 + 80 + 5 = 90, then 90 + 55
        // + 5 = 150.
        EXPECT_EQ(browser.MarkClearButton()->geometry(), QRect(5, 5, 80, 25));
        EXPECT_EQ(browser.DeleteButton()->geometry(), QRect(90, 5, 55, 25));
        EXPECT_EQ(browser.ArchiveButton()->geometry(), QRect(150, 5, 55, 25));
    }
    EXPECT_EQ(browser.MarkClearButton()->font(), browser.ListView()->font());
}

TEST_F(BrowserWndTest, ListSitsInASunkenEdgeOnALightGreyGround) {
    Start();
    CBrowserWnd& browser = OpenBrowser();
    browser.Client()->resize(200, 100);
    Settle();
    const QImage image = Grab(browser.Client());
    const QRgb grey = qRgb(192, 192, 192);
    const QRgb dark = qRgb(128, 128, 128);
    const QRgb white = qRgb(255, 255, 255);
    // The list covers x 5..194, y 35..94: the edge lies one pixel outside.
    const struct {
        // Dark runs along the top and left, white along the bottom and right. The two shared
        // corners, (195, 34) and (4, 95), belong to the dark sides, so white begins one pixel
        // further on, at (195, 35) and (5, 95). The grey points lie just beyond the edge and show
        // that it is one pixel wide.
        QPoint at;
        QRgb colour;
    } pixels[] = {
        {{0, 0}, grey},     {{199, 99}, grey},  {{2, 50}, grey},    {{100, 32}, grey},
        {{4, 34}, dark},    {{4, 60}, dark},    {{4, 95}, dark},    {{100, 34}, dark},
        {{195, 34}, dark},  {{195, 35}, white}, {{195, 94}, white}, {{195, 95}, white},
        {{100, 95}, white}, {{5, 95}, white},   {{196, 60}, grey},  {{100, 96}, grey},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(QColor(image.pixel(p.at)), QColor(p.colour)) << p.at.x() << "," << p.at.y();
    }
}

TEST_F(BrowserWndTest, LineShowsItsBitmapsSideBySideThenItsText) {
    CBrowserWnd& browser = OpenOnOneMessage();
    CMessageListView* view = browser.ListView();
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // view, whose frame could shift the picture.
    const QRect line = view->visualRect(view->Model()->index(0));
    const QImage image = Grab(view->viewport());

    // The columns of a closed correspondent's line from left to right, each 18 pixels wide: they
    // start at x 0, 18 and 36, and the text area begins at 54.
    const std::uint16_t row[] = {IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON};
    for (int column = 0; column < 3; ++column) {
        const QImage bitmap =
            ResourceBitmap(row[column]).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.copy(line.left() + column * 18, line.top(), 18, 16), bitmap)
            << "column " << column;
    }
    // The text starts four pixels after the last bitmap: black there, and
    // nothing but white in the gap.
    bool inked = false;
    for (int y = line.top(); y < line.top() + 16; ++y) {
        for (int x = 54; x < 58; ++x)
            EXPECT_EQ(QColor(image.pixel(line.left() + x, y)), QColor(Qt::white));
        // One dark pixel in the first 12 text columns is enough, so the check does not depend on
        // the font's glyph shapes. The limit of 96 admits smoothed strokes that are not fully
        // black.
        for (int x = 58; x < 70; ++x)
            inked = inked || qGray(image.pixel(line.left() + x, y)) < 96;
    }
    EXPECT_TRUE(inked);
}

TEST_F(BrowserWndTest, SelectedLineIsFramedInGreyAndOnlyThatOne) {
    CBrowserWnd& browser = OpenOnOneMessage();
    CMessageListView* view = browser.ListView();
    const QRect first = view->visualRect(view->Model()->index(0));
    const QRect second = view->visualRect(view->Model()->index(1));
    const QColor grey(128, 128, 128);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    Settle();
    QImage image = Grab(view->viewport());
    // Round the text area: from x = 3 x 18 to the line's right edge.
    EXPECT_EQ(QColor(image.pixel(54, first.top())), grey);
    // QRect's bottom() and right() name the last row and column inside the rectangle, so the frame
    // is expected within the line, not around it.
    EXPECT_EQ(QColor(image.pixel(54, first.bottom())), grey);
    EXPECT_EQ(QColor(image.pixel(first.right(), first.center().y())), grey);
    // x 53 is the last column of the third bitmap, 36 + 17, and must stay outside the frame.
    EXPECT_EQ(QColor(image.pixel(53, first.top())), QColor(Qt::white));
    EXPECT_NE(QColor(image.pixel(54, second.top())), grey);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    Settle();
    image = Grab(view->viewport());
    EXPECT_EQ(QColor(image.pixel(54, second.top())), grey);
    // The line that lost the selection must be repainted as well: its old frame has to turn back
    // to white at the left and at the right.
    EXPECT_EQ(QColor(image.pixel(54, first.top())), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(first.right(), first.center().y())), QColor(Qt::white));
}

TEST_F(BrowserWndTest, TheListIsATreeOfLinesToAssistiveTechnology) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    Start();
    CBrowserWnd& browser = OpenBrowser();
    // Opens two levels, correspondent and then group, but leaves Ann closed, so the table below
    // meets a collapsed line, expanded ones and a message that is neither.
    DoubleClickLine("Walter Brennan");
    DoubleClickLine("Mail from Walter Brennan:");
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Walter Brennan",
                                        "Mail from Walter Brennan:", "08/15/95 Hi"}));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(browser.ListView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Tree);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    // Levels and positions count among siblings, not rows: Walter stands on row 1 but is 2 of 2 at
    // level 1. The spoken names differ from the drawn text, with the date written out and the
    // colon replaced by a message count.
    const struct {
        const char* name;
        const char* description;
        bool expanded, collapsed, checkable;
    } lines[] = {
        {"Ann Baker", "Level 1, 1 of 2", false, true, false},
        {"Walter Brennan", "Level 1, 2 of 2", true, false, false},
        {"Mail from Walter Brennan, 1 message", "Level 2, 1 of 1", true, false, false},
        {"August 15, 1995, Hi", "Level 3, 1 of 1", false, false, true},
    };
    // The tree is exposed flat: the four visible lines are direct children of the list, and depth
    // is told only in the descriptions.
    ASSERT_EQ(list->childCount(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        QAccessibleInterface* line = list->child(row);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->role(), QAccessible::TreeItem);
        EXPECT_EQ(line->parent(), list);
        EXPECT_EQ(list->indexOfChild(line), row);
        EXPECT_EQ(line->text(QAccessible::Name), QString::fromUtf8(lines[row].name));
        EXPECT_EQ(line->text(QAccessible::Description), lines[row].description);
        EXPECT_EQ(line->state().expanded, lines[row].expanded);
        EXPECT_EQ(line->state().collapsed, lines[row].collapsed);
        EXPECT_EQ(line->state().checkable, lines[row].checkable);
        EXPECT_FALSE(line->state().checked);
    }

    // Marking the message shows on its line. (What a reader is told as lines
    // change is heard through the accessibility bus, in the a11y suite:
    // offscreen, Qt tells nobody.)
    CMessageListView* view = browser.ListView();
    view->setFocus();
    // The group on row 2 was double-clicked last, so Down moves to the message on row 3 and Space
    // marks it.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(list->child(3)->state().checked);

    // Closing Walter shows on his line, and his lines go with their items:
    // none is left to speak for a line that is gone.
    const QAccessible::Id messageId = QAccessible::uniqueId(list->child(3));
    // Two steps up lead from row 3 to Walter on row 1, and Minus closes him, which takes away both
    // the group and the message below.
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Minus);
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Walter Brennan"}));
    EXPECT_EQ(QAccessible::accessibleInterface(messageId), nullptr);
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Walter Brennan"));
    EXPECT_TRUE(list->child(1)->state().collapsed);
}

} // namespace
