// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "ResourceImages.h"
#include "StatusBar.h"
#include "ViewerWnd.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QtTest/QTest>

namespace {

using MainFrameTest = AppFixture;

// A menu's items as text, "-" for a separator.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Labels keep their mnemonic marks, so expected lists have to spell "E&xit" for x as the
        // access key, and "&&" where the menu shows a plain ampersand.
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Renders the icon at 16 by 15 pixels, the size of one cell of the toolbar strip. QImage takes the
// format into account when comparing, so both sides of a comparison have to be converted to
// ARGB32, as the toolbar test does with its expected image.
QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Walks the menu bar and the expected table in step. The title, ampersand included, is also the
// key by which frame.Menu() finds the menu, so renaming a title means changing both the table and
// the other tests that look the menu up.
TEST_F(MainFrameTest, MenuBarHoldsMenuTwoWithEveryItem) {
    CMainFrame& frame = Start();
    const QList<std::pair<QString, QStringList>> expected{
        {"&File", {"&Export Mail...", "-", "E&xit"}},
        {"&Edit", {"&Copy"}},
        {"&View", {"&Toolbar", "&Status Bar", "-", "&EMail Browser", "&Refresh"}},
        {"&Options",
         {"&Configure Directories...", "Set Earliest &Date...", "&Search for String...",
          "Include &Archives"}},
        {"&Window", {"&Cascade", "&Tile Horizontal", "Tile &Vertical"}},
        {"&Help", {"&Contents...", "&About Quorvine..."}},
    };
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions()) {
        titles.append(action->text());
    }
    // Has to be an ASSERT: with fewer menus than expected, titles[i] in the loop below would run
    // past the end of the list.
    ASSERT_EQ(titles.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(titles[i], expected[i].first);
        QMenu* menu = frame.Menu(expected[i].first);
        ASSERT_NE(menu, nullptr);
        // Emitting the signal by hand runs what is connected to a real opening without popping the
        // menu up. As no child is open, the Window menu must come out with its three commands
        // alone, with no separator or numbered entries after them.
        emit menu->aboutToShow();
        EXPECT_EQ(ItemTexts(menu), expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_EQ(frame.windowTitle(), "Quorvine");
}

// Each case runs the full cycle of open, highlight and close on the same frame, so a prompt left
// behind by one case would show up in the next.
TEST_F(MainFrameTest, ProgramsOwnPromptsShowWhileTheirItemIsHighlightedThenReady) {
    CMainFrame& frame = Start();
    const struct {
        const char* menu;
        ECommandId command;
        const char* prompt;
    } cases[] = {
        {"&View", ID_VIEW_BROWSER, "Search mail and display EMail browser"},
        {"&Options", ID_OPTIONS_CONFIGURE, "Set configuration parameters"},
        {"&Options", ID_OPTIONS_EARLIEST_DATE, "Set earliest message date to be displayed"},
        {"&Options", ID_OPTIONS_SEARCH, "Search message bodies for string"},
        {"&Options", ID_OPTIONS_INCLUDE_ARCHIVES, "Include archived messages in browser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Whatever the pane showed before, a closed menu leaves "Ready".
        frame.SetStatusText("Earlier text");
        QMenu* menu = frame.Menu(QString::fromLatin1(c.menu));
        OpenMenu(frame, menu);
        HoverItem(menu, frame.CommandAction(c.command));
        // The prompt is read from the bar's currentMessage(), which is separate from the text
        // StatusText() returns. Closing the menu therefore has two effects to check: the message
        // is emptied and the pane text becomes "Ready".
        EXPECT_EQ(frame.StatusBar()->currentMessage(), c.prompt);
        CloseMenus(frame);
        EXPECT_EQ(frame.StatusBar()->currentMessage(), "");
        EXPECT_EQ(frame.StatusText(), "Ready");
    }
}

TEST_F(MainFrameTest, StatusBarShowsReadyAndTheThreeKeyPanes) {
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.StatusText(), "Ready");
    EXPECT_TRUE(frame.StatusBar()->isVisible());
    // The key states are passed in, so the result does not depend on the keyboard of the machine
    // running the test. Going by the checks, the three flags stand for Caps, Num and Scroll in
    // that order. The second call inverts all three, so each pane is seen both filled and empty.
    frame.StatusBar()->SetLockKeys(CLockKeys{true, false, true});
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_CAPS), "CAP");
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_NUM), "");
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_SCRL), "SCRL");
    frame.StatusBar()->SetLockKeys(CLockKeys{false, true, false});
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_CAPS), "");
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_NUM), "NUM");
    EXPECT_EQ(frame.StatusBar()->IndicatorText(ID_INDICATOR_SCRL), "");
}

TEST_F(MainFrameTest, ToolbarHasItsButtonsAndSeparatorsInOrderWithTheStripsImages) {
    CMainFrame& frame = Start();
    const QList<QAction*> actions = frame.ToolBar()->actions();
    // Nine actions are four buttons and five separators: the browser button at index 0, separators
    // at 1 to 5, and the three window commands at 6 to 8. The ASSERT protects the fixed indices
    // used below.
    ASSERT_EQ(actions.size(), 9);
    const ECommandId buttons[] = {ID_VIEW_BROWSER, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ,
                                  ID_WINDOW_TILE_VERT};
    EXPECT_EQ(actions[0], frame.CommandAction(buttons[0]));
    for (int i = 1; i <= 5; ++i) {
        // The failure text counts from one, so a wrong action at index 1 is reported as position
        // 2.
        EXPECT_TRUE(actions[i]->isSeparator()) << "position " << i + 1;
    }
    for (int i = 1; i < 4; ++i) {
        // buttons[1] to buttons[3] sit behind the separators, hence the offset of five: button 1
        // is action 6 and button 3 is action 8.
        EXPECT_EQ(actions[5 + i], frame.CommandAction(buttons[i])) << "button " << i;
    }
    for (int i = 0; i < 4; ++i) {
        // The strip holds the images side by side, each 16 pixels wide, in the order of the
        // buttons array. Image 2, for example, is cut from x = 32 to 47. Reordering the array
        // without the strip would break this match.
        const QImage expected =
            ToolbarStrip().copy(i * 16, 0, 16, 15).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(ImageOf(frame.CommandAction(buttons[i])->icon()), expected) << "image " << i;
    }
    EXPECT_EQ(frame.toolBarArea(frame.ToolBar()), Qt::TopToolBarArea);
}

// Chooses each item twice, so that hiding and showing are both covered and the bar is back in its
// first state before the next case. The check mark and the real visibility are tested together
// because either could change without the other.
TEST_F(MainFrameTest, ViewMenuHidesAndShowsTheBars) {
    CMainFrame& frame = Start();
    QMenu* view = frame.Menu("&View");
    const struct {
        ECommandId command;
        QWidget* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, frame.ToolBar()}, {ID_VIEW_STATUS_BAR, frame.StatusBar()}};
    for (const auto& c : cases) {
        QAction* item = frame.CommandAction(c.command);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->isChecked());
        ChooseItem(frame, view, item);
        EXPECT_FALSE(c.bar->isVisible());
        EXPECT_FALSE(item->isChecked());
        ChooseItem(frame, view, item);
        EXPECT_TRUE(c.bar->isVisible());
        EXPECT_TRUE(item->isChecked());
    }
}

TEST_F(MainFrameTest, WindowCommandsAndButtonsAreEnabledOnlyWithAChild) {
    CMainFrame& frame = Start();
    const ECommandId commands[] = {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT};
    // Reads one command's state and, on the way, checks that its toolbar button agrees with its
    // action. The callers compare only the returned value, so a mismatch between button and action
    // is reported from inside this lambda.
    const auto enabled = [&](ECommandId id) {
        QAction* action = frame.CommandAction(id);
        const bool button = frame.ToolBar()->widgetForAction(action)->isEnabled();
        EXPECT_EQ(button, action->isEnabled());
        return action->isEnabled();
    };
    for (ECommandId id : commands) {
        EXPECT_FALSE(enabled(id)) << id;
    }
    QMdiSubWindow* child = AddChild("First");
    for (ECommandId id : commands) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    child->close();
    // The states are read only after Settle(), as closing a child may have effects that arrive
    // through the event loop.
    Settle();
    for (ECommandId id : commands) {
        EXPECT_FALSE(enabled(id)) << id;
    }
}

TEST_F(MainFrameTest, TileHorizontalStacksTheChildrenAtFullWidth) {
    CMainFrame& frame = Start();
    AddChild("First");
    AddChild("Second");
    AddChild("Third");
    ChooseItem(frame, frame.Menu("&Window"), frame.CommandAction(ID_WINDOW_TILE_HORZ));

    const QRect area = frame.MdiArea()->viewport()->rect();
    QList<QMdiSubWindow*> children = frame.MdiArea()->subWindowList();
    // subWindowList() gives creation order by default, which says nothing about where a child was
    // placed. Sorting by the top edge lets the loop follow the children from the top of the area
    // downwards.
    std::sort(children.begin(), children.end(),
              [](auto* a, auto* b) { return a->geometry().top() < b->geometry().top(); });
    int nextTop = area.top();
    for (QMdiSubWindow* child : children) {
        const QRect place = child->geometry();
        EXPECT_EQ(place.left(), area.left());
        EXPECT_EQ(place.width(), area.width());
        EXPECT_EQ(place.top(), nextTop);
        // QRect::bottom() is top + height - 1, so the next free row is one further. A child at top
        // 0 with height 100 has bottom 99, and the next one must start at 100, with neither gap
        // nor overlap.
        nextTop = place.bottom() + 1;
    }
    // The last child must end exactly at the area's lower edge, so rows left over by the division
    // may not be lost. An area 400 high split in three gives 133 each and one row over, which one
    // of the children has to take.
    EXPECT_EQ(nextTop, area.bottom() + 1);
    // The active child comes first.
    EXPECT_EQ(children.front(), frame.ActiveMdiChild());
}

TEST_F(MainFrameTest, TileVerticalSetsTheChildrenSideBySideAtFullHeight) {
    CMainFrame& frame = Start();
    AddChild("First");
    AddChild("Second");
    AddChild("Third");
    ChooseItem(frame, frame.Menu("&Window"), frame.CommandAction(ID_WINDOW_TILE_VERT));

    const QRect area = frame.MdiArea()->viewport()->rect();
    QList<QMdiSubWindow*> children = frame.MdiArea()->subWindowList();
    // The same walk as for horizontal tiling, turned by 90 degrees: sorted by the left edge, each
    // child must start in the column after the previous one's right() and the last must end at the
    // area's right edge.
    std::sort(children.begin(), children.end(),
              [](auto* a, auto* b) { return a->geometry().left() < b->geometry().left(); });
    int nextLeft = area.left();
    for (QMdiSubWindow* child : children) {
        const QRect place = child->geometry();
        EXPECT_EQ(place.top(), area.top());
        EXPECT_EQ(place.height(), area.height());
        EXPECT_EQ(place.left(), nextLeft);
        nextLeft = place.right() + 1;
    }
    EXPECT_EQ(nextLeft, area.right() + 1);
}

TEST_F(MainFrameTest, TilingRestoresAMaximisedChildAndLeavesMinimisedOnesAlone) {
    CMainFrame& frame = Start();
    QMdiSubWindow* minimised = AddChild("Minimised");
    minimised->showMinimized();
    QMdiSubWindow* other = AddChild("Other");
    QMdiSubWindow* maximised = AddChild("Maximised");
    maximised->showMaximized();
    Settle();
    // Taken after the other children have been added and events have settled, so a later
    // difference can only come from the tiling itself.
    const QRect iconPlace = minimised->geometry();
    frame.OnWindowTileVert();
    Settle();

    EXPECT_FALSE(maximised->isMaximized());
    EXPECT_TRUE(minimised->isMinimized());
    EXPECT_EQ(minimised->geometry(), iconPlace);
    const QRect area = frame.MdiArea()->viewport()->rect();
    // Two children share the full width, which shows that the minimised one is left out of the
    // count. Had it been given a column, the two widths would add up to only about two thirds of
    // the area.
    EXPECT_EQ(maximised->geometry().width() + other->geometry().width(), area.width());
}

TEST_F(MainFrameTest, CascadeStacksTheChildrenWithTheActiveOneInFront) {
    CMainFrame& frame = Start();
    QMdiSubWindow* first = AddChild("First");
    QMdiSubWindow* second = AddChild("Second");
    // Activates the older child, so that the active one is not also the newest. Otherwise a
    // cascade in plain creation order would pass the checks below as well.
    frame.MdiArea()->setActiveSubWindow(first);
    Settle();
    ChooseItem(frame, frame.Menu("&Window"), frame.CommandAction(ID_WINDOW_CASCADE));

    const QRect area = frame.MdiArea()->viewport()->rect();
    // The active child is in front, one step right of and below the other.
    EXPECT_EQ(second->geometry().topLeft(), area.topLeft());
    // The offset must be positive and equal in both directions, and the front child must reach the
    // lower right corner. With a step of 20 in an area of 400 by 300, second would lie at (0, 0)
    // and first at (20, 20), both 380 by 280.
    EXPECT_GT(first->geometry().left(), second->geometry().left());
    EXPECT_EQ(first->geometry().left() - second->geometry().left(),
              first->geometry().top() - second->geometry().top());
    EXPECT_EQ(first->geometry().size(), second->geometry().size());
    EXPECT_EQ(first->geometry().right(), area.right());
    EXPECT_EQ(first->geometry().bottom(), area.bottom());
    // StackingOrder lists the children from the bottom to the top, so last() is the one in front.
    EXPECT_EQ(frame.MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), first);
    EXPECT_EQ(frame.ActiveMdiChild(), first);
}

TEST_F(MainFrameTest, WindowMenuEndsWithTheOpenChildren) {
    CMainFrame& frame = Start();
    QMdiSubWindow* first = AddChild("First");
    AddChild("Second & Third");
    QMenu* window = frame.Menu("&Window");
    OpenMenu(frame, window);
    // A separator and one entry per child follow the fixed commands. The digit carries the
    // mnemonic, and an ampersand within the title is doubled so that the menu shows it instead of
    // taking the next character as an access key.
    EXPECT_EQ(ItemTexts(window), (QStringList{"&Cascade", "&Tile Horizontal", "Tile &Vertical", "-",
                                              "&1 First", "&2 Second && Third"}));
    // Indices 0 to 2 are the commands and 3 is the separator, so First is item 4 and the second
    // child is item 5.
    const QList<QAction*> items = window->actions();
    EXPECT_FALSE(items[4]->isChecked());
    EXPECT_TRUE(items[5]->isChecked()); // the active one
    EXPECT_EQ(items[4]->statusTip(), "Activate this window");

    HoverItem(window, items[4]);
    // Clicks the middle of the item's rectangle in the open popup, so the choice goes through the
    // menu's own mouse handling and not through a direct trigger of the action.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->actionGeometry(items[4]).center());
    Settle();
    EXPECT_EQ(frame.ActiveMdiChild(), first);

    first->close();
    Settle();
    // The entries are brought up to date when the menu is about to show. The remaining child moves
    // up from 2 to 1, as the numbers follow the current list and are not kept per window.
    emit window->aboutToShow();
    EXPECT_EQ(ItemTexts(window), (QStringList{"&Cascade", "&Tile Horizontal", "Tile &Vertical", "-",
                                              "&1 Second && Third"}));
}

// Records the text each title bar it draws shows.
class CTitleBarRecorder : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        // qstyleoption_cast returns null for options of another type, so other complex controls
        // are drawn without touching the recorded text. If several title bars are drawn, the last
        // one wins.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            m_text = bar->text;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // Mutable because drawComplexControl() is const in the base class and still has to store what
    // it saw.
    mutable QString m_text;
};

// The subject holds two sequences Qt treats specially: "[*]" is the window title's placeholder for
// the modified mark, and "&" introduces a mnemonic in menu text. Both must reach the user as
// written, so the title bar and the menu are checked separately.
TEST_F(MainFrameTest, WindowMenuAndTitleBarShowAViewersSubjectAsWritten) {
    CMainFrame& frame = Start();
    CViewerWnd* viewer = AddViewer("Re: [*] notice & more");
    auto* recorder = new CTitleBarRecorder;
    // QWidget::setStyle() does not take ownership of the style. With the viewer as parent, the
    // recorder lives as long as the widget drawn with it and is deleted along with it.
    recorder->setParent(viewer);
    viewer->setStyle(recorder);
    (void)viewer->grab();
    // The grab() above makes the viewer paint itself, which is what fills m_text. The characters
    // U+2068 and U+2069 isolate the subject's text direction, so a right-to-left subject cannot
    // reorder the words before it.
    EXPECT_EQ(recorder->m_text.toStdString(), "EMail Viewer - \u2068Re: [*] notice & more\u2069");

    QMenu* window = frame.Menu("&Window");
    OpenMenu(frame, window);
    EXPECT_EQ(window->actions().last()->text().toStdString(),
              "&1 EMail Viewer - \u2068Re: [*] notice && more\u2069");
    CloseMenus(frame);
}

TEST_F(MainFrameTest, IncludeArchivesTogglesItsFlagAndCheckMark) {
    CMainFrame& frame = Start();
    QAction* item = frame.CommandAction(ID_OPTIONS_INCLUDE_ARCHIVES);
    QMenu* options = frame.Menu("&Options");
    EXPECT_EQ(frame.Settings().IncludeArchives(), 0);
    EXPECT_FALSE(item->isChecked());
    ChooseItem(frame, options, item);
    EXPECT_EQ(frame.Settings().IncludeArchives(), 1);
    EXPECT_TRUE(item->isChecked());
    ChooseItem(frame, options, item);
    EXPECT_EQ(frame.Settings().IncludeArchives(), 0);
    EXPECT_FALSE(item->isChecked());
    // Nothing of it reaches the settings file.
    EXPECT_EQ(ReadIni().find("Archive"), std::string::npos);
}

TEST_F(MainFrameTest, EMailBrowserFollowsItsEnabledFlag) {
    CMainFrame& frame = Start();
    QAction* browser = frame.CommandAction(ID_VIEW_BROWSER);
    EXPECT_TRUE(browser->isEnabled());
    // Setting the flag alone is not what the test relies on: UpdateMenus() follows, and only then
    // are the action and its toolbar button expected to be disabled.
    frame.Flags().SetBrowserEnabled(0);
    frame.UpdateMenus();
    EXPECT_FALSE(browser->isEnabled());
    EXPECT_FALSE(frame.ToolBar()->widgetForAction(browser)->isEnabled());
}

TEST_F(MainFrameTest, ConstructionReadsTheStoredSettings) {
    // Must come before Start(), because the settings are read while the frame is constructed. One
    // key is written in lower case on purpose of the lookup: its value still has to arrive in
    // FileCabinetDir(), so key names are matched regardless of case.
    WriteIni("[Settings]\r\nCompuserveDirectory=/mail/cserve/\r\n"
             "filecabinetdirectory=/mail/fcab\r\nArchiveDirectory=/mail/archive/\r\n"
             "EarliestMessageDate=3/15/95\r\n");
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.Settings().CompuserveDir(), "/mail/cserve/");
    EXPECT_EQ(frame.Settings().FileCabinetDir(), "/mail/fcab"); // as it stands, no separator added
    EXPECT_EQ(frame.Settings().ArchiveDir(), "/mail/archive/");
    // The date stays the text found in the file; it is not padded to "03/15/95".
    EXPECT_EQ(frame.Settings().EarliestDate(), "3/15/95");
    EXPECT_EQ(frame.Settings().WorkingDir(), m_dir.path().toStdString());
    EXPECT_EQ(frame.Settings().IniPath(), IniPath().string());
    EXPECT_EQ(frame.Settings().Search(), "");
    EXPECT_EQ(frame.Flags().BrowserOpen(), 0);
    EXPECT_EQ(frame.Flags().BrowserEnabled(), 1);
    EXPECT_EQ(frame.Status().Blink().State(), 0);
}

// No settings file is written before Start(), so these values come from the program itself. The
// directories are relative and end in a separator, and the browser tests place their message files
// under the same CSERVE paths.
TEST_F(MainFrameTest, FreshStartUsesTheDefaults) {
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.Settings().CompuserveDir(), "CSERVE/");
    EXPECT_EQ(frame.Settings().FileCabinetDir(), "CSERVE/FCABINET/");
    EXPECT_EQ(frame.Settings().ArchiveDir(), "CSERVE/ARCHIVE/");
    EXPECT_EQ(frame.Settings().EarliestDate(), "1/1/90");
}

} // namespace
