// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "SkippedFilesNotice.h"
#include "Win1252Case.h"

#include <QAction>
#include <QTimer>
#include <memory>

namespace {

// Rebuilding the browser, and what happens while long work runs on it.
using BrowserWorkTest = BrowserFixture;

// Ends in a slash so that a file name can be appended directly; it also serves as a directory when
// files are removed below.
constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";
// Messages here reach the browser only while the archive option is on.
constexpr const char* ARCHIVE = "CSERVE/ARCHIVE/";

// Every call of the pump lets waiting events run, so that a test's timer
// fires inside the work however fast the machine is.
void PumpEveryCall() {
    // The clock jumps by 1000 at each reading, starting at 1000, so time always seems to have
    // passed since the last look. The counter sits behind a shared pointer so that copies of the
    // callable go on counting together.
    theApp().SetPumpClock([now = std::make_shared<std::int64_t>(0)] { return *now += 1000; });
}

// Runs action at the first chance the event loop gets, which is inside the
// pump of the work started next.
void DuringTheWork(std::function<void()> action) {
    // A zero timer fires on the next pass of the event loop. Call this directly before the work: a
    // Settle in between would run the action too early. Actions capture locals by reference, so
    // they must have run before the test returns.
    QTimer::singleShot(0, qApp, std::move(action));
}

// A correspondent whose group takes many comparisons to sort, so that the
// sort lets the pump run.
void WriteLargeGroup(const BrowserFixture& fixture,
                     void (BrowserFixture::*write)(const std::string&, const std::string&,
                                                   const std::string&, const std::string&,
                                                   const storewriter::Stamp&) const) {
    // Days run from 1 to 30 and months repeat every twelve, so the dates are valid and distinct
    // but not in date order. For i = 23 the month is 1 + 23 % 12 = 12 and the day 24, the latest
    // of the thirty.
    for (int i = 0; i < 30; ++i) {
        (fixture.*write)(IN_BASKET + std::string("A") + std::to_string(i) + ".plx",
                         "Note " + std::to_string(i), "Ann Baker", "Bea Cole",
                         Day(1995, 1 + i % 12, 1 + i));
    }
}

TEST_F(BrowserWorkTest, IncludeArchivesRebuildsTheOpenBrowserWithTheArchiveFirst) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    WriteMessage(std::string(ARCHIVE) + "B.plx", "Old", "Cid Dunn", "Ann Baker", Day(1991, 3, 4));
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    QAction* archives = frame.CommandAction(ID_OPTIONS_INCLUDE_ARCHIVES);
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));

    ChooseItem(frame, frame.Menu(QStringLiteral("&Options")), archives);
    EXPECT_TRUE(archives->isChecked());
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole", "Cid Dunn"}));
    ASSERT_EQ(browser.Entries().size(), 2U);
    // Order matters here, not just presence: the archived message must be the first entry although
    // it was added to an already open browser.
    EXPECT_NE((*browser.Entries().begin())->Path().find("ARCHIVE"), std::string::npos);
    EXPECT_EQ(frame.StatusText(), "Ready");

    // Choosing the item again must undo the effect: the archived entry goes, and Cid Dunn, who
    // occurs only in it, goes too.
    ChooseItem(frame, frame.Menu(QStringLiteral("&Options")), archives);
    EXPECT_FALSE(archives->isChecked());
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
    EXPECT_EQ(browser.Entries().size(), 1U);
}

TEST_F(BrowserWorkTest, RebuildKeepsTheOpenLinesTheSelectionAndTheMarks) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    DoubleClickLine("Ann Baker");
    DoubleClickLine("Mail from Ann Baker:");
    // Ann, her group line, the message and Bea make four lines, so both levels are open before the
    // rebuild.
    ASSERT_EQ(LineTexts().size(), 4);
    browser.List().SetCurSel(LineOf("08/15/95 Hi"));
    browser.OnMarkClear();
    const QStringList before = LineTexts();

    // The refresh is finished when it returns, so the results are read without Settle.
    frame.RefreshBrowser();

    EXPECT_EQ(LineTexts(), before);
    // The row is looked up again by its text, so the selection must sit on the same message, not
    // merely on some line.
    EXPECT_EQ(browser.List().GetCurSel(), LineOf("08/15/95 Hi"));
    EXPECT_EQ(browser.Marked().size(), 1U);
    EXPECT_EQ(frame.StatusText(), "Ready");
}

TEST_F(BrowserWorkTest, CommandsWaitWhileAGroupOpensAndTheGroupComesOutWhole) {
    // WriteMessage has another overload that takes a ready message; the parameter type of
    // WriteLargeGroup picks the one with separate strings.
    WriteLargeGroup(*this, &BrowserFixture::WriteMessage);
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    DoubleClickLine("Ann Baker");
    const int group = LineOf("Mail from Ann Baker:");
    // OnListDblClk is called without a position and acts on the selected line, so the group has to
    // be selected first.
    browser.List().SetCurSel(group);
    PumpEveryCall();

    // The starting values are the opposite of what is expected below, so a timer that never fires
    // cannot let the test pass.
    bool ran = false;
    QString statusDuring;
    bool browserEnabledDuring = true;
    bool optionsEnabledDuring = true;
    bool blinkingDuring = false;
    DuringTheWork([&] {
        ran = frame.IsWorkRunning();
        statusDuring = frame.StatusText();
        blinkingDuring = frame.IsBlinking();
        browserEnabledDuring = browser.isEnabled();
        optionsEnabledDuring = frame.CommandAction(ID_OPTIONS_INCLUDE_ARCHIVES)->isEnabled();
        // The user tries the archive switch, the View command, a second
        // double-click and closing the browser meanwhile.
        frame.CommandAction(ID_OPTIONS_INCLUDE_ARCHIVES)->trigger();
        // trigger() does nothing on a disabled action, so it tests only the disabling. The direct
        // call gets past that and shows that the handler itself refuses while work runs.
        frame.Options().OnOptionsIncludeArchives();
        frame.CommandAction(ID_VIEW_BROWSER)->trigger();
        // A second opening inside the first: if it were let through, the group could come out
        // closed or with its messages twice.
        browser.OnListDblClk();
        browser.close();
    });
    // Returns only after the group has been sorted and inserted; the timer's action runs somewhere
    // within this call.
    browser.OnListDblClk();

    ASSERT_TRUE(ran) << "the timer did not fire inside the work";
    EXPECT_EQ(statusDuring, "Sorting mail -- please wait.");
    // The browser's work blinks the frame's one busy text, and stops it.
    EXPECT_TRUE(blinkingDuring);
    EXPECT_FALSE(frame.IsBlinking());
    EXPECT_FALSE(browserEnabledDuring);
    EXPECT_FALSE(optionsEnabledDuring);
    // Still 0 after two attempts at the switch; the attempts are dropped, not saved for later.
    EXPECT_EQ(frame.Settings().IncludeArchives(), 0);
    const QStringList lines = LineTexts();
    // Two correspondents, one group line and thirty messages, 33 in all.
    ASSERT_EQ(lines.size(), 2 + 1 + 30);
    EXPECT_EQ(lines[group], "Mail from Ann Baker:");
    // The newest message comes first: note 23 is dated December 24, ahead of note 11 on December
    // 12.
    EXPECT_EQ(lines[group + 1].toStdString(), "12/24/95 Note 23");
    EXPECT_EQ(lines.last(), "Bea Cole");
    EXPECT_TRUE(browser.isEnabled());
    EXPECT_TRUE(frame.CommandAction(ID_OPTIONS_INCLUDE_ARCHIVES)->isEnabled());
    EXPECT_EQ(frame.StatusText(), "Ready");

    // The close asked for meanwhile happens now.
    Settle();
    EXPECT_EQ(frame.Flags().BrowserOpen(), 0);
    EXPECT_EQ(frame.BrowserWnd(), nullptr);
}

TEST_F(BrowserWorkTest, RefreshNeverRunsInsideAnother) {
    WriteLargeGroup(*this, &BrowserFixture::WriteMessage);
    WriteMessage(std::string(ARCHIVE) + "B.plx", "Old", "Cid Dunn", "Ann Baker", Day(1991, 3, 4));
    CMainFrame& frame = Start();
    CBrowserWnd& browser = OpenBrowser();
    PumpEveryCall();

    int refreshesSeen = 0;
    bool browserEnabledDuring = true;
    DuringTheWork([&] {
        refreshesSeen += frame.IsWorkRunning() ? 1 : 0;
        browserEnabledDuring = browser.isEnabled();
        // Were this inner call accepted, it would switch the option back to 0, which the check for
        // 1 below would reveal.
        frame.Options().OnOptionsIncludeArchives();
        frame.RefreshBrowser();
    });
    frame.Options().OnOptionsIncludeArchives();

    // Proves that the action ran while work was going on; without it the checks that follow would
    // say nothing about nesting.
    EXPECT_EQ(refreshesSeen, 1);
    EXPECT_FALSE(browserEnabledDuring);
    EXPECT_EQ(frame.Settings().IncludeArchives(), 1);
    EXPECT_TRUE(LineTexts().contains("Cid Dunn"));
    // Thirty from the large group plus one from the archive: the outer refresh ran to its end and
    // listed no message twice.
    EXPECT_EQ(browser.Entries().size(), 31U);
}

TEST_F(BrowserWorkTest, ProgramClosedWhileTheBrowserIsBuiltClosesRightAfterIt) {
    WriteLargeGroup(*this, &BrowserFixture::WriteMessage);
    CMainFrame& frame = Start();
    PumpEveryCall();
    bool viewEnabledDuring = true;
    DuringTheWork([&] {
        viewEnabledDuring = frame.CommandAction(ID_VIEW_BROWSER)->isEnabled();
        // Exit during the scan has two effects: the scan stops early, and the closing of the frame
        // is put off until the work has unwound.
        frame.CommandAction(ID_APP_EXIT)->trigger();
    });

    frame.OnViewBrowser();

    EXPECT_FALSE(viewEnabledDuring);
    // Even a stopped scan leaves a properly opened browser, only with fewer entries than the 30
    // files written.
    EXPECT_EQ(frame.Flags().BrowserOpen(), 1);
    ASSERT_NE(frame.BrowserWnd(), nullptr);
    EXPECT_LT(frame.BrowserWnd()->Entries().size(), 30U) << "the scan did not stop";
    EXPECT_FALSE(theApp().Pump().StopRequested()) << "the next work would stop at once";
    // The frame is still there when the command returns; the close takes place in the event loop,
    // which Settle runs.
    EXPECT_TRUE(frame.isVisible());
    Settle();
    EXPECT_FALSE(frame.isVisible());
    // The postponed close still goes through the normal ending, which writes the window's place to
    // the settings file.
    EXPECT_NE(ReadIni().find("MainFrameWindow="), std::string::npos) << ReadIni();
}

TEST_F(BrowserWorkTest, SkippedFilesAreCountedInTheStatusBarWithoutAMessageBox) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    storewriter::Message broken = storewriter::MakeMessage(
        storewriter::Text("Cut"), {storewriter::Text("Cid Dunn"), storewriter::Text("1")},
        {storewriter::Text("Ann Baker"), storewriter::Text("2")}, Day(1995, 1, 1),
        storewriter::Text("x"));
    // The damage cuts the file short, so the scan has to skip it. Its sender Cid Dunn therefore
    // never shows up among the lines.
    broken.damage.cutAt = 12;
    WriteMessage(std::string(IN_BASKET) + "B.plx", broken);
    WriteMessage(std::string(IN_BASKET) + "C.plx", broken);
    CMainFrame& frame = Start();
    CSkippedFilesNotice* notice = frame.SkippedFilesNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    OpenBrowser();

    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
    EXPECT_TRUE(notice->isVisible());
    // The notice counts files from the latest scan: two here, one in the singular after a removal,
    // and hidden at none. The tooltip names the files behind the count.
    EXPECT_EQ(notice->text(), "2 files skipped");
    EXPECT_TRUE(notice->toolTip().contains("B.plx")) << notice->toolTip().toStdString();
    EXPECT_TRUE(notice->toolTip().contains("C.plx"));
    EXPECT_TRUE(notice->toolTip().contains("quorvine-export scan"));

    std::filesystem::remove(std::filesystem::path(m_dir.path().toStdString()) / IN_BASKET /
                            "B.plx");
    frame.RefreshBrowser();
    EXPECT_EQ(notice->text(), "1 file skipped");
    std::filesystem::remove(std::filesystem::path(m_dir.path().toStdString()) / IN_BASKET /
                            "C.plx");
    frame.RefreshBrowser();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(BrowserWorkTest, ASkippedFileNamedToReverseTextReversesNoOtherName) {
    storewriter::Message broken = storewriter::MakeMessage(
        storewriter::Text("Cut"), {storewriter::Text("Cid Dunn"), storewriter::Text("1")},
        {storewriter::Text("Ann Baker"), storewriter::Text("2")}, Day(1995, 1, 1),
        storewriter::Text("x"));
    broken.damage.cutAt = 12;
    // U+202E, the right-to-left override, would reverse every name after it.
    const std::string evil = std::string(IN_BASKET) + "\u202Eevil.plx";
    WriteMessage(evil, broken);
    WriteMessage(std::string(IN_BASKET) + "plain.plx", broken);
    CMainFrame& frame = Start();

    OpenBrowser();

    const QString tip = frame.SkippedFilesNotice()->toolTip();
    // U+2068 opens a directional isolate and U+2069 closes it, so an override inside one path ends
    // with that path. The ordinary name must be wrapped as well, as the wrapping does not depend
    // on what a name contains.
    for (const std::string& path : {evil, std::string(IN_BASKET) + "plain.plx"}) {
        EXPECT_TRUE(tip.contains(QString::fromStdString("\u2068" + path + "\u2069: ")))
            << path << "\n"
            << tip.toStdString();
    }
}

TEST_F(BrowserWorkTest, SearchTextIsKeptInCapitalsAsTheScanComparedIt) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    frame.Settings().SetSearch("hello");

    OpenBrowser();

    // Opening the browser changes the stored setting itself, not just a copy used for comparing.
    EXPECT_EQ(frame.Settings().Search(), "HELLO");
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));
}

// The browser's search, set as the Search dialog sets it, over a store of
// every Windows-1252 letter in both its cases, one message each from a
// sender named after the byte: the letter typed small lists both its
// messages, a letter without another case (ß, µ, ×, ÷) only its own.
TEST_F(BrowserWorkTest, TheSearchFindsEveryLetterInEitherCase) {
    std::vector<std::uint8_t> letters;
    // The counter is unsigned and not a byte, because a byte would wrap from 255 to 0 and the loop
    // would not end. Only bytes that have a different small form are kept, which makes the list
    // one of capitals.
    for (unsigned byte = 0x41; byte < 256; ++byte) {
        if (Win1252Lower(static_cast<std::uint8_t>(byte)) != byte)
            letters.push_back(static_cast<std::uint8_t>(byte));
    }
    const auto sender = [](std::uint8_t byte) { return "Sender " + std::to_string(byte); };
    const auto write = [&](std::uint8_t byte) {
        // Byte 65, for example, gives the file 65.plx from Sender 65 with the body qAq. The q on
        // either side ties a search to this one letter.
        WriteMessage(std::string(IN_BASKET) + std::to_string(byte) + ".plx",
                     storewriter::MakeMessage("Hi", {sender(byte), "70000,100"},
                                              {"Reader", "70000,200"},
                                              storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                              storewriter::Text::Raw({'q', char(byte), 'q'})));
    };
    for (const std::uint8_t capital : letters) {
        write(capital);
        write(Win1252Lower(capital));
    }
    // These would trip a rule that simply adds 0x20: 0xD7 + 0x20 is 0xF7, which would pair × with
    // ÷, and 0xDF + 0x20 is 0xFF, which would pair ß with ÿ.
    const std::uint8_t alone[] = {0xB5, 0xD7, 0xDF, 0xF7};
    for (const std::uint8_t byte : alone)
        write(byte);
    CMainFrame& frame = Start();
    OpenBrowser();

    const auto listedFor = [&](std::uint8_t typed) {
        // The search takes effect through a rescan, so the one browser is refreshed for each
        // letter and not opened anew.
        frame.Settings().SetSearch({'q', static_cast<char>(typed), 'q'});
        frame.RefreshBrowser();
        return LineTexts();
    };
    for (const std::uint8_t capital : letters) {
        const std::uint8_t small = Win1252Lower(capital);
        QStringList expected = {"Reader", QString::fromStdString(sender(capital)),
                                QString::fromStdString(sender(small))};
        // Sorting is needed because names compare as text: for Z and z, Sender 122 comes before
        // Sender 90. Reader receives all these messages but is listed once.
        expected.sort();
        EXPECT_EQ(listedFor(small), expected) << int(capital);
    }
    for (const std::uint8_t byte : alone) {
        EXPECT_EQ(listedFor(byte), QStringList({"Reader", QString::fromStdString(sender(byte))}))
            << int(byte);
    }
}

} // namespace
