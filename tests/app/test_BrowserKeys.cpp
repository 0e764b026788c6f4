// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MessageListView.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "TimerIds.h"
#include "ViewerWnd.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>

// The browser as a keyboard and mouse user works it: the tree's keys, the
// box of a line, Space, Delete and the mnemonics, several lines selected at
// once, the focus after every kind of work, View > Refresh, the status
// bar's list pane, the notices of a store that cannot be read, and long
// work seen and stopped.

namespace {

using BrowserKeysTest = BrowserFixture;

// Relative, and used in two ways: WriteMessage puts the temporary directory in front of it, while
// the std::filesystem calls in the tests resolve it against the working directory, which is the
// same place.
constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";

std::string InBasket(const std::string& name) {
    return IN_BASKET + name + ".plx";
}

// Every call of the pump lets waiting events run, so that a test's event
// comes inside the work however fast the machine is.
void PumpEveryCall() {
    // The clock moves on by 1000 at each reading, giving 1000, 2000, 3000 and so on, whatever the
    // real time. The count sits behind a shared_ptr so that copies of the function go on from one
    // number. BrowserFixture::TearDown clears the clock again.
    theApp().SetPumpClock([now = std::make_shared<std::int64_t>(0)] { return *now += 1000; });
}

// Runs action at the first chance the event loop gets: inside the work
// started next.
void DuringTheWork(std::function<void()> action) {
    // A zero timer fires once, when events are next processed. Call this right before starting the
    // work: a Settle() or a menu opened in between would use up the action too early.
    QTimer::singleShot(0, qApp, std::move(action));
}

// Adds a small known store and short ways to press keys in the list and to read or set its
// selected line. The tests find lines by their text, since row numbers shift as lines open and
// close.
class BrowserKeysFixture : public BrowserKeysTest {
protected:
    // Ann sent three messages to Bea; Bea one to Cid.
    void WriteStore() const {
        // The dates rise from A to D, so the order within a heading can be checked: the newest
        // comes first, with Three above Two above One.
        WriteMessage(InBasket("A"), "One", "Ann Baker", "Bea Cole", Day(1995, 1, 1));
        WriteMessage(InBasket("B"), "Two", "Ann Baker", "Bea Cole", Day(1995, 1, 2));
        WriteMessage(InBasket("C"), "Three", "Ann Baker", "Bea Cole", Day(1995, 1, 3));
        WriteMessage(InBasket("D"), "Four", "Bea Cole", "Cid Dunn", Day(1995, 1, 4));
    }
    // The store written, the browser opened on it with its list focused
    // and Ann's lines opened whole.
    CMainFrame& OpenAnnWhole() {
        WriteStore();
        CMainFrame& frame = Start();
        OpenBrowser();
        // The keys act on the current line, so Home puts it on Ann Baker first. The asterisk then
        // opens all below her, which gives Ann Baker, her heading, Three, Two, One, Bea Cole and
        // Cid Dunn.
        View().setFocus();
        Key(Qt::Key_Home);
        Key(Qt::Key_Asterisk);
        return frame;
    }
    CMessageListView& View() const { return *Browser().ListView(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }
    [[nodiscard]] QString Selected() const {
        const int line = Browser().List().GetCurSel();
        return line < 0 ? QStringLiteral("(none)") : LineTexts()[line];
    }
    // Sets the selection directly, without mouse or keys. LineOf takes the first line with this
    // text and fails the test when there is none.
    void Select(const QString& text) const { Browser().List().SetCurSel(LineOf(text)); }
};

TEST_F(BrowserKeysFixture, TreeKeysOpenCloseAndMoveAsInEveryTreeView) {
    WriteStore();
    Start();
    OpenBrowser();
    View().setFocus();
    Key(Qt::Key_Home);
    // Each step starts from the state the one before left, so their order matters. Right on the
    // closed Ann Baker opens her; Right again, now that she is open, moves to her heading. Left
    // works the other way round: it closes an open line, and on a closed one it goes to the
    // parent.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList lines;
        const char* selected;
    } steps[] = {
        {Qt::Key_Right,
         {},
         {"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"},
         "Ann Baker"},
        {Qt::Key_Right,
         {},
         {"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"},
         "Mail from Ann Baker:"},
        {Qt::Key_Plus,
         Qt::KeypadModifier,
         {"Ann Baker", "Mail from Ann Baker:", "01/03/95 Three", "01/02/95 Two", "01/01/95 One",
          "Bea Cole", "Cid Dunn"},
         "Mail from Ann Baker:"},
        {Qt::Key_Right, {}, {}, "01/03/95 Three"},
        {Qt::Key_Left, {}, {}, "Mail from Ann Baker:"},
        {Qt::Key_Minus,
         {},
         {"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"},
         "Mail from Ann Baker:"},
        {Qt::Key_Left, {}, {}, "Ann Baker"},
        {Qt::Key_Left, {}, {"Ann Baker", "Bea Cole", "Cid Dunn"}, "Ann Baker"},
        {Qt::Key_Down, {}, {}, "Bea Cole"},
        {Qt::Key_Asterisk,
         Qt::KeypadModifier,
         {"Ann Baker", "Bea Cole", "Mail from Bea Cole:", "01/04/95 Four",
          "Mail sent to Bea Cole:", "01/03/95 Three", "01/02/95 Two", "01/01/95 One", "Cid Dunn"},
         "Bea Cole"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Key(step.key, step.modifiers);
        // An empty list in a step means that the lines are not compared, just the selection and
        // the focus.
        if (!step.lines.isEmpty()) {
            EXPECT_EQ(LineTexts(), step.lines);
        }
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_TRUE(View().hasFocus());
    }
}

TEST_F(BrowserKeysFixture, AClickOnTheBoxOpensAndClosesTheLine) {
    WriteStore();
    Start();
    OpenBrowser();
    // Taken once for all three clicks: Ann Baker is the top line and stays there, as lines open
    // below her.
    const QRect ann = View().visualRect(View().model()->index(0, 0));
    // On the text: selected only.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(80, ann.center().y()));
    Settle();
    EXPECT_EQ(LineTexts().size(), 3);
    // The same height as the click before, but at x = 9, on the box, instead of x = 80, on the
    // text.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(9, ann.center().y()));
    Settle();
    EXPECT_EQ(LineTexts(),
              QStringList({"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"}));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(9, ann.center().y()));
    Settle();
    EXPECT_EQ(LineTexts().size(), 3);
}

TEST_F(BrowserKeysFixture, SpaceMarksDeleteAsksAndTheMnemonicsPressTheButtons) {
    OpenAnnWhole();
    Select("01/02/95 Two");
    Key(Qt::Key_Space);
    ASSERT_EQ(Browser().Marked().size(), 1U);
    // A mnemonic presses its button as a click shown for a moment.
    const auto pressMnemonic = [&](Qt::Key key) {
        // Sent to the list, not to the button, as the user's focus is in the list when the
        // mnemonic is pressed.
        QTest::keyClick(&View(), key, Qt::AltModifier);
        QTest::qWait(250);
        Settle();
    };
    pressMnemonic(Qt::Key_M); // Mark/Clear
    EXPECT_TRUE(Browser().Marked().empty());
    // Alt+M has cleared the mark, so Two is marked again to give Delete something to work on.
    Key(Qt::Key_Space);

    // Answering No must leave everything alone: the box is counted, and the mark is still there
    // for the second try.
    m_answer = QMessageBox::No;
    Key(Qt::Key_Delete);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Are you SURE you want to delete"));
    EXPECT_EQ(Browser().Marked().size(), 1U);

    m_answer = QMessageBox::Yes;
    pressMnemonic(Qt::Key_D); // Delete
    ASSERT_EQ(m_messages.size(), 2);
    // File B holds the message Two, so both the file on disk and its line must be gone.
    EXPECT_FALSE(std::filesystem::exists(InBasket("B")));
    EXPECT_FALSE(LineTexts().contains("01/02/95 Two"));
    // The nearest line is selected and the list has the keys again.
    EXPECT_EQ(Selected(), "01/01/95 One");
    EXPECT_TRUE(View().hasFocus());
}

TEST_F(BrowserKeysFixture, ShiftAndCtrlSelectSeveralMessagesForOneMarkClear) {
    OpenAnnWhole();
    Select("01/03/95 Three");
    // The selection grows from Three over Two to One, so a single Space marks three messages.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Space);
    EXPECT_EQ(Browser().Marked().size(), 3U);

    // Ctrl+click takes one out of the selection; a plain move drops it.
    const QRect two = View().visualRect(View().model()->index(LineOf("01/02/95 Two"), 0));
    // Leaves Three and One selected and makes Two the current line without selecting it. Space
    // then clears the marks of the selected two.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(100, two.center().y()));
    Key(Qt::Key_Space);
    EXPECT_EQ(Browser().Marked().size(), 1U); // Two is still marked
    // From Two the plain Up goes to Three and selects it alone. Three is unmarked by now, so Space
    // marks it and the count goes from 1 to 2.
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);
    EXPECT_EQ(Browser().Marked().size(), 2U);
}

TEST_F(BrowserKeysFixture, TheListHasTheFocusBackAfterEveryKindOfWork) {
    CMainFrame& frame = OpenAnnWhole();
    EXPECT_TRUE(View().hasFocus()) << "after the browser opened";

    frame.Options().OnOptionsIncludeArchives();
    Settle();
    EXPECT_TRUE(View().hasFocus()) << "after an option change";

    // The focus is moved away first, as otherwise the check would pass even if the refresh did
    // nothing about it.
    Browser().MarkClearButton()->setFocus();
    QTest::keyClick(&frame, Qt::Key_F5);
    Settle();
    EXPECT_TRUE(View().hasFocus()) << "after a refresh";

    Select("01/01/95 One");
    // Delete and Archive work on marked messages, so the selected one is marked first. The box is
    // answered with Yes, the default of m_answer.
    Browser().OnMarkClear();
    Browser().DeleteButton()->click();
    Settle();
    EXPECT_TRUE(View().hasFocus()) << "after Delete";

    // WriteStore writes to the file cabinet alone, so the directory for archived mail is made
    // here.
    std::filesystem::create_directories("CSERVE/ARCHIVE");
    Select("01/02/95 Two");
    Browser().OnMarkClear();
    Browser().ArchiveButton()->click();
    Settle();
    EXPECT_TRUE(View().hasFocus()) << "after Archive";

    Select("01/03/95 Three");
    Key(Qt::Key_Return);
    // Makes sure that the window closed next is the viewer and not the browser itself.
    ASSERT_NE(qobject_cast<CViewerWnd*>(frame.MdiArea()->activeSubWindow()), nullptr);
    frame.MdiArea()->activeSubWindow()->close();
    Settle();
    EXPECT_TRUE(View().hasFocus()) << "after a viewer closed";
}

TEST_F(BrowserKeysFixture, RefreshShowsNewMailAndKeepsWhatWasOpen) {
    WriteStore();
    CMainFrame& frame = Start();
    OpenBrowser();
    View().setFocus();
    // Home, Right, Down, Right open Ann Baker and then her heading one at a time, leaving Bea Cole
    // and Cid Dunn closed, so that the refresh has both open and closed lines to keep.
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Select("01/02/95 Two");
    Key(Qt::Key_Space);
    // One file is added and one removed behind the browser's back. Five brings a new
    // correspondent, Dot Eliot, and file C takes Three away.
    WriteMessage(InBasket("E"), "Five", "Ann Baker", "Dot Eliot", Day(1996, 2, 2));
    std::filesystem::remove(InBasket("C"));

    ChooseItem(frame, frame.Menu(QStringLiteral("&View")), frame.CommandAction(ID_VIEW_REFRESH));
    Settle();
    // Five leads as the newest, Three is gone, and Dot Eliot comes in closed at her place in the
    // alphabet.
    EXPECT_EQ(LineTexts(),
              QStringList({"Ann Baker", "Mail from Ann Baker:", "02/02/96 Five", "01/02/95 Two",
                           "01/01/95 One", "Bea Cole", "Cid Dunn", "Dot Eliot"}));
    EXPECT_EQ(Selected(), "01/02/95 Two");
    EXPECT_EQ(Browser().Marked().size(), 1U);
    EXPECT_EQ(frame.StatusText(), "Ready");
    // Files A, B, D and E make four messages, between Ann, Bea, Cid and Dot.
    EXPECT_EQ(frame.StatusBar()->ListSummary(), "4 messages, 4 correspondents; since 1/1/90");
}

TEST_F(BrowserKeysFixture, TheListPaneCountsTheListAndNamesTheFilters) {
    WriteStore();
    CMainFrame& frame = Start();
    EXPECT_TRUE(frame.StatusBar()->ListSummary().isEmpty());
    // Message A has the subject "One" but the text "Hello", so an empty list also shows that the
    // subject is not searched. The pane shows the search in capitals.
    frame.Settings().SetSearch("one");
    frame.Settings().SetIncludeArchives(1);
    // With the directory there, the archives can be read and the pane's text is about the filters
    // alone.
    std::filesystem::create_directories("CSERVE/ARCHIVE");
    OpenBrowser();
    // No message text holds it: nothing is listed, and the pane says why.
    EXPECT_EQ(frame.StatusBar()->ListSummary(),
              "0 messages, 0 correspondents; since 1/1/90; search: ONE; with archives");
    const auto* pane = frame.StatusBar()->findChild<QLabel*>(QStringLiteral("listPane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->toolTip().contains("Options > Set Earliest Date"));
    // The summary belongs to the open browser, so closing it must empty the pane again.
    Browser().close();
    Settle();
    EXPECT_TRUE(frame.StatusBar()->ListSummary().isEmpty());
}

TEST_F(BrowserKeysFixture, AMissingOrEmptyStoreIsSaidWithItsDirectory) {
    // No store has been written, so the directory itself is missing. The test then goes through
    // three states in one browser: no directory, a directory without messages, and a filled one.
    CMainFrame& frame = Start();
    OpenBrowser();
    EXPECT_TRUE(View().Notice().contains("the File Cabinet directory CSERVE/FCABINET/: No such "
                                         "file or directory"))
        << View().Notice().toStdString();
    EXPECT_TRUE(View().Notice().contains("Options > Configure Directories"));
    EXPECT_EQ(frame.StatusText(), "The mail store cannot be read");

    // Makes the parent directories too, so the store can now be read but has nothing in it.
    std::filesystem::create_directories("CSERVE/FCABINET/basket.in");
    QTest::keyClick(&frame, Qt::Key_F5);
    Settle();
    EXPECT_TRUE(View().Notice().startsWith(
        "The File Cabinet directory CSERVE/FCABINET/ holds no message files"));
    EXPECT_EQ(frame.StatusText(), "No message files found");

    WriteStore();
    QTest::keyClick(&frame, Qt::Key_F5);
    Settle();
    EXPECT_TRUE(View().Notice().isEmpty());
    EXPECT_EQ(frame.StatusText(), "Ready");
}

TEST_F(BrowserKeysFixture, EscOrStopEndsTheScanAndLeavesTheBrowserAsItWas) {
    // Forty files give the scan many steps between which an event can come in, and the number
    // returns in the progress text.
    for (int i = 0; i < 40; ++i)
        WriteMessage(InBasket("M" + std::to_string(i)), "Note", "Ann Baker", "Bea Cole",
                     Day(1995, 1, 1));
    CMainFrame& frame = Start();
    PumpEveryCall();
    bool busyCursor = false;
    // The cursor is looked at before Esc is sent, as it is to be seen while the scan still runs.
    DuringTheWork([&] {
        busyCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        QTest::keyClick(&frame, Qt::Key_Escape);
    });
    // Called directly, not through OpenBrowser(): the menu's own events would run the waiting
    // action before the scan began.
    frame.OnViewBrowser();
    Settle();
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // There was no earlier list to fall back on, so the list stays empty and the notice gives the
    // reason.
    EXPECT_TRUE(LineTexts().isEmpty());
    EXPECT_TRUE(View().Notice().startsWith("Reading mail was stopped"));
    EXPECT_EQ(frame.StatusText(), "Reading mail stopped");

    // Read whole, the scan's figures shown on the way.
    QString progress;
    // A std::function, so that the lambda can name itself and queue its next run. It goes on while
    // the busy indication runs and stops by itself afterwards. It is held by reference, so it must
    // live until Settle() below has run the last call.
    std::function<void()> watch = [&] {
        if (frame.StatusBar()->ProgressText().startsWith("Reading mail: "))
            progress = frame.StatusBar()->ProgressText();
        if (frame.IsBusyIndicationRunning())
            DuringTheWork(watch);
    };
    DuringTheWork(watch);
    frame.OnViewRefresh();
    Settle();
    // The last progress text seen is kept. How far the count had come depends on when the watch
    // ran, so just the end of the text is compared.
    EXPECT_TRUE(progress.endsWith(" of 40 files")) << progress.toStdString();
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
    EXPECT_TRUE(View().Notice().isEmpty());

    Select("Ann Baker");
    // A 41st message from a new sender: had the stopped scan been taken over, there would be a
    // line for Cid Dunn and 41 entries.
    WriteMessage(InBasket("N"), "New", "Cid Dunn", "Bea Cole", Day(1995, 1, 1));
    DuringTheWork([&] { frame.StatusBar()->StopButton()->click(); });
    frame.OnViewRefresh();
    Settle();
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
    EXPECT_EQ(Browser().Entries().size(), 40U);
    // Said in the status bar; the lines stay in sight and open.
    EXPECT_TRUE(View().Notice().isEmpty());
    EXPECT_TRUE(frame.StatusText().startsWith("Reading mail stopped: the list is as it was before"))
        << frame.StatusText().toStdString();
    EXPECT_FALSE(frame.StatusBar()->StopButton()->isVisible());
    // Opening a line shows that the kept list still works and has not merely stayed on the screen.
    DoubleClickLine("Ann Baker");
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Mail from Ann Baker:", "Bea Cole"}));
}

TEST_F(BrowserKeysFixture, AMissingArchiveLeavesTheListWorkingAndIsNamedInThePane) {
    WriteStore();
    CMainFrame& frame = Start();
    frame.Settings().SetIncludeArchives(1); // CSERVE/ARCHIVE/ is not there
    OpenBrowser();
    EXPECT_TRUE(View().Notice().isEmpty()) << View().Notice().toStdString();
    EXPECT_EQ(frame.StatusText(), "Ready");
    // The missing archive must not stop the file cabinet's mail from being shown and opened.
    DoubleClickLine("Ann Baker");
    EXPECT_EQ(LineTexts(),
              QStringList({"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"}));
    const QLabel* pane = frame.SkippedFilesNotice();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->text(), "1 directory not read");
    // The path stands between two Unicode characters, U+2068 and U+2069, which keep its writing
    // direction apart from the text around it. They are part of the tooltip, so the expected text
    // needs them.
    EXPECT_TRUE(pane->toolTip().contains(
        "the archive directory \u2068CSERVE/ARCHIVE/\u2069: No such file or directory"))
        << pane->toolTip().toStdString();

    // Once the directory is there, the pane goes.
    std::filesystem::create_directories("CSERVE/ARCHIVE");
    QTest::keyClick(&frame, Qt::Key_F5);
    Settle();
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(BrowserKeysFixture, ExitDuringTheScanStopsItAndQuitsAtOnce) {
    for (int i = 0; i < 40; ++i)
        WriteMessage(InBasket("M" + std::to_string(i)), "Note", "Ann Baker", "Bea Cole",
                     Day(1995, 1, 1));
    CMainFrame& frame = Start();
    PumpEveryCall();
    // Triggers the exit from inside the scan. The forty files and the pump clock see to it that
    // events are processed before the scan is through.
    DuringTheWork([&] { frame.CommandAction(ID_APP_EXIT)->trigger(); });
    frame.OnViewBrowser();
    Settle();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(BrowserKeysFixture, TheBusyTextStopsBeforeAMessageBox) {
    CMainFrame& frame = OpenAnnWhole();
    QString statusAtBox;
    // Starts as true, so the check below also fails when no message box comes up and the hook
    // never runs.
    bool blinking = true;
    // The hook runs at the moment the box would appear, which is when the status text and the
    // blinking have to be looked at; afterwards they may have changed.
    theApp().SetMessageBoxHook([&](const QString&, QMessageBox::StandardButtons, QMessageBox::Icon,
                                   QMessageBox::StandardButton) {
        statusAtBox = frame.StatusText();
        blinking = frame.IsBusyIndicationRunning();
        return QMessageBox::Ok;
    });
    // The list was read before this, so the line for One is still there although its file is gone.
    std::filesystem::remove(InBasket("A"));
    Select("01/01/95 One");
    frame.StartBusyIndication();
    // The timer's ticks are given by hand, so the test need not wait for the blinking.
    frame.OnTimer(IDT_BUSY_BLINK);
    frame.OnTimer(IDT_BUSY_BLINK);
    frame.StopBusyIndication();
    Key(Qt::Key_Return); // the file is gone: the viewer says why
    EXPECT_FALSE(blinking);
    EXPECT_NE(statusAtBox, "Sorting mail -- please wait.");
    EXPECT_EQ(frame.StatusText(), "Ready");
}

TEST_F(BrowserKeysFixture, ALineCutAtTheEdgeShowsItsWholeTextAsATooltip) {
    // With the date in front, the line is 129 characters long, too wide for the list.
    const std::string subject(120, 'x');
    WriteMessage(InBasket("A"), subject, "Ann Baker", "Bea Cole", Day(1995, 1, 1));
    Start();
    OpenBrowser();
    View().setFocus();
    Key(Qt::Key_Home);
    Key(Qt::Key_Asterisk);
    const QString whole = QString::fromStdString("01/01/95 " + subject);
    const QPoint cut = View().visualRect(View().model()->index(LineOf(whole), 0)).center();
    // The top line, Ann Baker, is short enough to be seen whole and serves as the opposite case.
    const QPoint shown = View().visualRect(View().model()->index(0, 0)).center();
    EXPECT_EQ(View().CutLineText(cut), whole);
    EXPECT_TRUE(View().CutLineText(shown).isEmpty());
    // Sent straight to the viewport, so there is no waiting for the mouse to rest. The event takes
    // the place twice, within the viewport and on the screen.
    QHelpEvent help(QEvent::ToolTip, cut, View().viewport()->mapToGlobal(cut));
    QCoreApplication::sendEvent(View().viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    // The tooltip belongs to the application, which the tests share, so it is taken down before
    // the next one.
    QToolTip::hideText();
}

} // namespace
