// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "CountText.h"
#include "DovecotServer.h"
#include "ExportDialog.h"
#include "HelpWindow.h"
#include "MailBrowserApp.h"
#include "ReadAccount.h"
#include "StoreWriter.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// File > Export Mail... on a store of the working directory:
//   In-Basket    a.plx  1995, before the earliest date 1/1/96; b.plx 1998
//   Out-Basket   c.plx  2001, its text cut: listed, but cannot be read
//   folder Work  d.plx  2003
class ExportDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The subjects do not say what the filters do with a message: "First" is the one of 1995
        // that the earliest date 1/1/96 leaves out, and "Too old", of 1998, is exported. The .eml
        // file name that the format test expects carries that second subject, so the two have to
        // change together.
        WriteMail("basket.in/a.plx", 1995, "First");
        WriteMail("basket.in/b.plx", 1998, "Too old");
        sw::Message cut = Mail(2001, "Cut text", "A");
        // The message is encoded once undamaged to learn its length, and the cut is set three
        // bytes before that end, so it falls in the last bytes however long the encoding is.
        cut.damage.cutAt = sw::EncodeMessage(cut).size() - 3;
        sw::WriteMessageFile(Cabinet() / "basket.out/c.plx", cut);
        WriteMail("cabinet/Work/d.plx", 2003, "Later");
        // ARCHIVE starts empty; the tests that need an archived message write z.plx into it
        // themselves. The empty "out" folder lets the cancel test check that a stopped run leaves
        // nothing in it.
        fs::create_directories(Dir() + "/ARCHIVE");
        fs::create_directories(Dir() + "/out");
        // The earliest date is written here in the very form the summaries repeat, "older than
        // 1/1/96", so changing it means changing the expected headlines and LEFT_OUT as well.
        WriteIni("[Settings]\r\nFileCabinetDirectory=" + Cabinet().string() +
                 "/\r\nArchiveDirectory=" + Dir() + "/ARCHIVE/\r\nEarliestMessageDate=1/1/96\r\n");
    }

    [[nodiscard]] std::string Dir() const { return m_dir.path().toStdString(); }
    [[nodiscard]] fs::path Cabinet() const { return fs::path(Dir()) / "FCABINET"; }

    // Every message is dated 15 August at 14:30 and has the body "Hello"; only year, subject and
    // id differ. For 1998 that date gives the start of the expected file name "1998-08-15 1430".
    // WriteMail passes the relative path as the id, so two files at different paths do not share
    // one.
    static sw::Message Mail(int year, const char* subject, const std::string& id) {
        sw::Message message =
            sw::MakeMessage(subject, {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                            sw::Stamp::At(year, 8, 15, 14, 30), sw::BodyTextFromUtf8({"Hello"}));
        message.messageId = id;
        return message;
    }
    void WriteMail(const std::string& relative, int year, const char* subject) const {
        sw::WriteMessageFile(Cabinet() / relative, Mail(year, subject, relative));
    }

    // Opens the dialog from the File menu and runs `act` on it; `act` must
    // close it.
    void WithDialog(const std::function<void(CExportDialog&)>& act) { WithDialog(Start(), act); }
    // The same on the main window as it stands.
    void WithDialog(CMainFrame& frame, const std::function<void(CExportDialog&)>& act) {
        // The handler is set up before the menu item is chosen, because choosing it opens a modal
        // dialog, and `act` has to run while that dialog is up. An ASSERT that fails inside `act`
        // returns from that lambda alone: the rest of the test body still runs, so what follows
        // must not count on the lambda having reached its end.
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<CExportDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        ChooseItem(frame, frame.Menu("&File"), frame.CommandAction(ID_FILE_EXPORT_MAIL));
    }

    // Chooses the format (the fifth: the IMAP account) with the keyboard.
    static void ChooseFormat(CExportDialog& dialog, int format) {
        // Going up to the first entry before counting down makes the result independent of the
        // entry chosen before. From entry 4 to format 1, for example, it takes four Ups to reach 0
        // and then one Down. The upload test relies on this when it switches to and fro in one
        // dialog.
        auto* combo = dialog.findChild<QComboBox*>("format");
        combo->setFocus();
        while (combo->currentIndex() > 0)
            QTest::keyClick(combo, Qt::Key_Up);
        for (int i = 0; i < format; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
    // The field is cleared first because it can already hold text, such as the account details
    // kept from an earlier upload. Typing an empty string therefore leaves the field empty, which
    // the tests use for a missing target, password or authority.
    static void Type(const CExportDialog& dialog, const char* field, const std::string& text) {
        auto* edit = dialog.findChild<QLineEdit*>(field);
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    // Chooses the format with the keyboard, types the target and presses Export.
    static void Export(CExportDialog& dialog, int format, const std::string& target) {
        // Returns as soon as the button is clicked, without waiting for the run. The caller then
        // either waits with WaitForSummary or, where the target is refused, checks that the page
        // is still 0.
        ChooseFormat(dialog, format);
        Type(dialog, "target", target);
        QTest::mouseClick(Button(dialog, "export"), Qt::LeftButton);
    }

    static QPushButton* Button(const CExportDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
    // The pages are 0 for the form, 1 for the running export with its progress bar and 2 for the
    // summary. A refused export stays on 0, so the page number tells whether a run has begun.
    static int Page(const CExportDialog& dialog) {
        return dialog.findChild<QStackedWidget*>()->currentIndex();
    }
    // Waits for the summary: the third page.
    static bool WaitForSummary(const CExportDialog& dialog) {
        // Waiting with qWait keeps events flowing, which the dialog needs to show progress and
        // change its page; a plain sleep would hold it up. After 20 seconds the loop gives up and
        // returns false, so a stuck run fails the test instead of hanging it.
        const QDeadlineTimer deadline(20000);
        while (Page(dialog) != 2 && !deadline.hasExpired())
            QTest::qWait(5);
        return Page(dialog) == 2;
    }
    static std::string Text(const CExportDialog& dialog, const char* label) {
        return dialog.findChild<QLabel*>(label)->text().toStdString();
    }
};

TEST_F(ExportDialogTest, EveryFormatExportsWhatTheBrowserListsAndSumsItUp) {
    const struct {
        int format;
        const char* target;
        const char* written; // a file the export makes
    } cases[] = {{0, "mail.mbox", "mail.mbox"},
                 {1, "Maildir", "Maildir/Cabinet/Work/cur"},
                 {2, "eml", "eml/1998-08-15 1430 Too old.eml"},
                 {3, "Local Folders", "Local Folders/Cabinet.sbd/Work"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string target = Dir() + "/out/" + c.target;
        WithDialog([&](CExportDialog& dialog) {
            EXPECT_TRUE(dialog.findChild<QRadioButton*>("listed")->isChecked());
            Export(dialog, c.format, target);
            ASSERT_TRUE(WaitForSummary(dialog));
            EXPECT_EQ(Text(dialog, "headline"),
                      "2 messages exported. Left out: 1 older than 1/1/96 (Options > Set "
                      "Earliest Date); 1 file skipped. The whole store takes in every message.");
            EXPECT_EQ(Text(dialog, "targetText"), target);
            EXPECT_FALSE(Button(dialog, "openFolder")->isHidden());
            // The list stays hidden until Details is pressed. It has one row, for c.plx, which
            // could not be read; a.plx, left out by the earliest date, is counted in the headline
            // but is not a skipped file and has no row.
            auto* skipped = dialog.findChild<QListWidget*>("skipped");
            EXPECT_TRUE(skipped->isHidden());
            QTest::mouseClick(Button(dialog, "details"), Qt::LeftButton);
            EXPECT_FALSE(skipped->isHidden());
            ASSERT_EQ(skipped->count(), 1);
            EXPECT_TRUE(skipped->item(0)->text().startsWith(
                QString::fromStdString((Cabinet() / "basket.out/c.plx").string() + ": cut short")))
                << skipped->item(0)->text().toStdString();
            QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
        });
        // Checked after the dialog has closed. Each path stands for one of the two exported
        // messages or its folder: d.plx gives the Work folder of the Maildir and Local Folders
        // cases, b.plx the .eml file.
        EXPECT_TRUE(fs::exists(Dir() + "/out/" + c.written));
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join("|").toStdString();
    }
    // The second choice of the dialog: the whole store ignores the earliest date, so a.plx joins
    // b.plx and d.plx to make three, and the "Left out" part goes away. The cut c.plx is still
    // skipped, as no choice makes it readable.
    const std::string mbox = Dir() + "/all.mbox";
    WithDialog([&](CExportDialog& dialog) {
        // By the keyboard: a click at the button's middle falls beside its text
        // where the text is narrower than the row, which a font can make it.
        auto* whole = dialog.findChild<QRadioButton*>("whole");
        whole->setFocus();
        QTest::keyClick(whole, Qt::Key_Space);
        ASSERT_TRUE(whole->isChecked());
        Export(dialog, 0, mbox);
        ASSERT_TRUE(WaitForSummary(dialog));
        EXPECT_EQ(Text(dialog, "headline"), "3 messages exported, 1 file skipped.")
            << "the whole store has the message before the earliest date too";
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
}

TEST_F(ExportDialogTest, TheSummaryCountsAndNamesTheFoldersThatWereNotRead) {
    // A message inside a hidden folder. Had the folder been read, the export would count three
    // messages instead of two, because 2003 is past the earliest date.
    WriteMail("cabinet/.Trash/t.plx", 2003, "Thrown away");
    // The target ".." is resolved from the folder that holds the link, so Loop points back at
    // FCABINET itself. Following it would lead through the same store again and again.
    fs::create_directory_symlink("..", Cabinet() / "cabinet/Loop");
    WithDialog([&](CExportDialog& dialog) {
        Export(dialog, 3, Dir() + "/out/Local Folders");
        ASSERT_TRUE(WaitForSummary(dialog));
        EXPECT_EQ(Text(dialog, "headline"),
                  "2 messages exported. Left out: 1 older than 1/1/96 (Options > Set Earliest "
                  "Date); 1 file skipped, 2 folders passed over. The whole store takes in every "
                  "message.")
            << "the hidden folder's message is not one of them";
        QTest::mouseClick(Button(dialog, "details"), Qt::LeftButton);
        auto* details = dialog.findChild<QListWidget*>("skipped");
        // One skipped file and two folders passed over make three rows. The folders come after the
        // file, hence rows 1 and 2 below.
        ASSERT_EQ(details->count(), 3);
        EXPECT_EQ(details->item(1)->text().toStdString(),
                  (Cabinet() / "cabinet/.Trash").string() + ": a hidden folder; passed over");
        EXPECT_EQ(details->item(2)->text().toStdString(),
                  (Cabinet() / "cabinet/Loop").string() + ": a link that loops; passed over");
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join("|").toStdString();
}

TEST_F(ExportDialogTest, TheSummaryCountsWhatEachFilterLeftOutOnce) {
    // Every text is "Hello": the archive's message of 1990 is older than
    // any earliest date set here and holds no "NOWHERE", yet counts as in
    // the archive alone; a.plx of 1995 as older than the earliest date.
    sw::WriteMessageFile(Dir() + "/ARCHIVE/z.plx", Mail(1990, "Archived", "Z"));
    // These pieces begin with a space because they follow a number or a full stop in the headline.
    // The date piece is fixed at 1/1/96, so it fits just the rows that set that earliest date.
    const std::string date = " older than 1/1/96 (Options > Set Earliest Date)";
    const std::string search = " without \"NOWHERE\" (Options > Search for String)";
    const std::string archive = " in the archive (Include Archives is off)";
    const std::string whole = " The whole store takes in every message.";
    // Five messages are on disk, but c.plx is skipped in each row, so exported and left out add up
    // to the other four: a, b, d and z. In the last row z.plx counts as archived, a.plx as too old
    // although it also lacks "NOWHERE", and b.plx and d.plx as not matching: 1 + 1 + 2 = 4, with
    // none exported. A message that several filters would drop is thus counted once: archive
    // first, then date, then search.
    const struct {
        const char* earliest;
        const char* search;
        std::int16_t includeArchives;
        std::string headline;
    } cases[] = {
        {"1/1/70", "", 1, "4 messages exported, 1 file skipped."},
        {"1/1/96", "", 1, "2 messages exported. Left out: 2" + date + "; 1 file skipped." + whole},
        {"1/1/70", "NOWHERE", 1,
         "0 messages exported. Left out: 4" + search + "; 1 file skipped." + whole},
        {"1/1/70", "", 0,
         "3 messages exported. Left out: 1" + archive + "; 1 file skipped." + whole},
        {"1/1/96", "NOWHERE", 0,
         "0 messages exported. Left out: 1" + date + ", 2" + search + ", 1" + archive +
             "; 1 file skipped." + whole},
    };
    // One main window serves all rows, because the settings are changed on it. Each row sets the
    // date, the search and the archive switch anew before the dialog opens, so nothing carries
    // over from the row before.
    CMainFrame& frame = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        (void)frame.Settings().SaveEarliestDate(c.earliest);
        frame.Settings().SetSearch(c.search);
        frame.Settings().SetIncludeArchives(c.includeArchives);
        WithDialog(frame, [&](CExportDialog& dialog) {
            Export(dialog, 0, Dir() + "/out.mbox"); // the case before's file is replaced
            ASSERT_TRUE(WaitForSummary(dialog));
            EXPECT_EQ(Text(dialog, "headline"), c.headline);
            QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
        });
    }
}

TEST_F(ExportDialogTest, EachChoiceSaysHowManyMessagesItCovers) {
    sw::WriteMessageFile(Dir() + "/ARCHIVE/z.plx", Mail(1990, "Archived", "Z"));
    const auto choice = [](const CExportDialog& dialog, const char* name) {
        return dialog.findChild<QRadioButton*>(name)->text().toStdString();
    };
    // Waits for the dialog's counting to end while events keep running, and returns false if it
    // still counts after 20 seconds. The texts of the choices may be compared with final numbers
    // only after this.
    const auto counted = [&](const CExportDialog& dialog) {
        const QDeadlineTimer deadline(20000);
        while (dialog.IsCounting() && !deadline.hasExpired())
            QTest::qWait(5);
        return !dialog.IsCounting();
    };
    // Without the browser, the listed messages are counted as the browser
    // would list them: b.plx, c.plx (whose text only an export finds cut)
    // and d.plx; the whole store adds a.plx and the archive's.
    WithDialog([&](CExportDialog& dialog) {
        ASSERT_TRUE(counted(dialog));
        EXPECT_EQ(choice(dialog, "listed"), "What the browser lists now: 3 messages");
        EXPECT_EQ(choice(dialog, "whole"), "The whole store: 5 messages");
        QTest::mouseClick(Button(dialog, "close"), Qt::LeftButton);
    });
    // With the browser open, what it lists now, even once the store has
    // changed beneath it; the whole store is counted afresh.
    CMainFrame& frame = Start();
    // The browser has to be opened before n.plx is written: its list then holds the three messages
    // of the old state, while the store on disk has grown.
    frame.OnViewBrowser();
    WriteMail("basket.in/n.plx", 2004, "New");
    WithDialog(frame, [&](CExportDialog& dialog) {
        // Checked before waiting, since with the browser open this number is known at once. The
        // whole store still has to be counted and comes to the earlier five plus n.plx.
        EXPECT_EQ(choice(dialog, "listed"), "What the browser lists now: 3 messages");
        ASSERT_TRUE(counted(dialog));
        EXPECT_EQ(choice(dialog, "whole"), "The whole store: 6 messages");
        QTest::mouseClick(Button(dialog, "close"), Qt::LeftButton);
    });
    // No count of a store that cannot be read.
    fs::rename(Cabinet(), Dir() + "/MOVED");
    // The settings still name the folder that was just moved away. Counting must come to an end
    // here too, with a text in place of a number, and the dialog must still open and close.
    WithDialog([&](CExportDialog& dialog) {
        ASSERT_TRUE(counted(dialog));
        EXPECT_EQ(choice(dialog, "listed"),
                  "What the browser lists now: the mail store cannot be read");
        EXPECT_EQ(choice(dialog, "whole"), "The whole store: the mail store cannot be read");
        QTest::mouseClick(Button(dialog, "close"), Qt::LeftButton);
    });
}

TEST_F(ExportDialogTest, TheWholeStoreShowsCountingUntilItsCountIsKnownAndStopsOnClose) {
    for (int i = 0; i < 5000; ++i)
        WriteMail("cabinet/Bulk/" + std::to_string(i) + ".plx", 2005, "Bulk");
    CMainFrame& frame = Start();
    // Made here rather than from the menu, so that it is looked at before
    // the count can be over.
    CExportDialog dialog(&frame, frame.Settings());
    // No events are processed between making the dialog and this check, so the text is the one it
    // starts with, whatever the speed of the count.
    EXPECT_EQ(dialog.findChild<QRadioButton*>("whole")->text().toStdString(),
              "The whole store: counting...");
    EXPECT_TRUE(dialog.IsCounting());
    // click() runs the button's handlers before it returns, and the checks below follow without an
    // event loop in between. Closing must therefore have ended the count by then, not at some
    // later event. The text still says "counting...", so no partial number was shown.
    Button(dialog, "close")->click();
    EXPECT_FALSE(dialog.IsCounting()) << "the count ends with the dialog";
    EXPECT_EQ(dialog.findChild<QRadioButton*>("whole")->text().toStdString(),
              "The whole store: counting...");
}

TEST_F(ExportDialogTest, F1OpensTheHelpOnExporting) {
    WithDialog([&](CExportDialog& dialog) {
        // Wherever the focus is in the dialog.
        auto* target = dialog.findChild<QLineEdit*>("target");
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        ASSERT_NE(theApp().HelpWindow(), nullptr);
        EXPECT_TRUE(theApp().HelpWindow()->Browser()->source().toString().endsWith("export.html"))
            << theApp().HelpWindow()->Browser()->source().toString().toStdString();
        QTest::mouseClick(Button(dialog, "close"), Qt::LeftButton);
    });
}

TEST_F(ExportDialogTest, AnExistingTargetIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string mbox = Dir() + "/mail.mbox";
    // The stream is a temporary, closed at the end of this statement, so the old text is in the
    // file before the dialog looks at the target.
    std::ofstream(mbox) << "older mail";
    m_answer = QMessageBox::No;
    WithDialog([&](CExportDialog& dialog) {
        Export(dialog, 0, mbox);
        EXPECT_EQ(Page(dialog), 0) << "nothing runs";
        m_answer = QMessageBox::Yes;
        // Format and target are still in the form after the refusal, so pressing Export again is
        // enough. The question comes up a second time, which is why two boxes are expected below,
        // both with No as the default button.
        QTest::mouseClick(Button(dialog, "export"), Qt::LeftButton);
        ASSERT_TRUE(WaitForSummary(dialog));
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    ASSERT_EQ(m_boxes.size(), 2u);
    for (const CShownBox& box : m_boxes) {
        EXPECT_EQ(box.text.toStdString(),
                  "\"" + mbox + "\" exists already.\r\nDo you want to replace it?");
        EXPECT_EQ(box.defaultButton, QMessageBox::No);
    }
    std::ifstream file(mbox);
    std::string first;
    std::getline(file, first);
    // rfind with position 0 matches at the very start or not at all, so this asks whether the line
    // begins with "From ", as the first line of an mbox file does. The old text "older mail" would
    // fail it.
    EXPECT_EQ(first.rfind("From ", 0), 0u) << "replaced by the export";
}

TEST_F(ExportDialogTest, ATargetThatIsNeverWrittenIsRefused) {
    const struct {
        int format;
        std::string target;
        std::string message;
    } cases[] = {
        {0, "", "Choose the file or folder to export to."},
        {0, Dir(), Dir() + " is a directory"},
        {1, (Cabinet() / "basket.in").string(),
         (Cabinet() / "basket.in").string() +
             " lies in the mail store, which the exporter never writes into"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The messages pile up over the whole test, so they are cleared for each case; the
        // comparison at the end then also shows that the refusal gave exactly one message.
        m_messages.clear();
        WithDialog([&](CExportDialog& dialog) {
            Export(dialog, c.format, c.target);
            EXPECT_EQ(Page(dialog), 0);
            QTest::mouseClick(Button(dialog, "close"), Qt::LeftButton);
        });
        EXPECT_EQ(m_messages, QStringList{QString::fromStdString(c.message)});
    }
}

TEST_F(ExportDialogTest, CancelMidWayStopsTheRunAndLeavesNothing) {
    // Enough mail that the run is still going when Cancel is pressed. That
    // the pipeline stops at its next message is ExportCancelTest's; here
    // the summary must tell of a cancelled run, not of one that finished.
    constexpr int COUNT = 20000;
    for (int i = 0; i < COUNT; ++i)
        WriteMail("cabinet/Bulk/" + std::to_string(i) + ".plx", 2005, "Bulk");
    const std::string target = Dir() + "/out/Maildir";
    WithDialog([&](CExportDialog& dialog) {
        Export(dialog, 1, target);
        auto* bar = dialog.findChild<QProgressBar*>("progress");
        const QDeadlineTimer deadline(20000);
        // Waits for the first visible progress, so that Cancel meets a run that has already
        // handled some mail. The loop also ends when the page changes, and the assertion below
        // then says that the run was too quick, rather than letting the cancel checks fail for no
        // clear reason.
        while (bar->value() <= 0 && Page(dialog) == 1 && !deadline.hasExpired())
            QTest::qWait(1);
        ASSERT_EQ(Page(dialog), 1) << "the run ended before it could be cancelled";
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_TRUE(Text(dialog, "progressText").ends_with(" exported"))
            << Text(dialog, "progressText");
        QTest::mouseClick(Button(dialog, "cancel"), Qt::LeftButton);
        ASSERT_TRUE(WaitForSummary(dialog));
        EXPECT_EQ(Text(dialog, "headline"), "The export was cancelled. Nothing of it was kept, and "
                                            "the files it replaced were put back.");
        EXPECT_TRUE(Button(dialog, "openFolder")->isHidden());
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_FALSE(fs::exists(target));
    // The "out" folder was made by SetUp and stays. Looking at all of it, not just at the target,
    // also catches a temporary file or folder left beside the target.
    EXPECT_TRUE(fs::is_empty(Dir() + "/out")) << "no file, no temporary, no folder";
}

// The fifth target: the account of a Dovecot of the test's own.
class UploadDialogTest : public ExportDialogTest {
protected:
    // The fixture's store holds a message before the earliest date.
    static inline const std::string LEFT_OUT =
        " Left out: 1 older than 1/1/96 (Options > Set Earliest Date). The whole store takes in "
        "every message.";

    // Chooses the account and fills its page as a user does, then presses
    // Export; the security by the keyboard, the authority the test's own
    // unless told none.
    void Upload(CExportDialog& dialog, bool startTls, const std::string& password,
                bool ownAuthority = true) const {
        // The order matters. The format comes first because it brings up the account page, and the
        // security comes before the port because choosing it puts its standard port, 993 or 143,
        // into the port field. A port typed earlier would be overwritten, and the test's server
        // listens on ports of its own.
        ChooseFormat(dialog, 4);
        ChooseSecurity(dialog, startTls);
        Type(dialog, "imapServer", "127.0.0.1");
        Type(dialog, "imapPort",
             std::to_string(startTls ? m_server.ImapPort() : m_server.ImapsPort()));
        Type(dialog, "imapUser", "ann");
        Type(dialog, "imapPassword", password);
        Type(dialog, "imapCaFile", ownAuthority ? m_server.CaFile() : std::string());
        QTest::mouseClick(Button(dialog, "export"), Qt::LeftButton);
    }
    // Entry 0 is TLS and entry 1 STARTTLS, so one key press is enough from either: Down goes from
    // 0 to 1, and Up goes from 1 to 0 or stays at 0. The assertion catches a list whose order has
    // changed, but it leaves just this helper, not the test.
    static void ChooseSecurity(CExportDialog& dialog, bool startTls) {
        auto* security = dialog.findChild<QComboBox*>("imapSecurity");
        security->setFocus();
        QTest::keyClick(security, startTls ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(security->currentIndex(), startTls ? 1 : 0);
    }
    // The address the summary shows for an upload over TLS: user, server, port and root folder,
    // without the password.
    [[nodiscard]] std::string Url() const {
        return "imaps://ann@127.0.0.1:" + std::to_string(m_server.ImapsPort()) + "/Quorvine";
    }
    // The messages on the server, one line each.
    [[nodiscard]] QStringList Account() const {
        // Empty parts are dropped so that a line break at the end of the text does not count as
        // one more message; the tests take the size of this list as the number of messages.
        return QString::fromStdString(ReadAccount(m_server)).split('\n', Qt::SkipEmptyParts);
    }

    // googletest makes a new fixture object for each test, so each test has a server object of its
    // own and no test builds on what another uploaded.
    CDovecotServer m_server;
};

// This is a macro because GTEST_SKIP returns from the function it stands in: in a helper it would
// leave the helper and the test would go on. An empty text from Unavailable() means that the
// server can be used; otherwise the text is the reason given for skipping.
#define SKIP_WITHOUT_SERVER()                                                                      \
    if (!m_server.Unavailable().empty())                                                           \
    GTEST_SKIP() << m_server.Unavailable()

TEST_F(UploadDialogTest,
       TheAccountReceivesWhatTheBrowserListsOnceAndKeepsItsDetailsButThePassword) {
    SKIP_WITHOUT_SERVER();
    WithDialog([&](CExportDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>("imapAccount")->isHidden());
        EXPECT_EQ(Button(dialog, "export")->text(), QStringLiteral("&Export"));
        ChooseFormat(dialog, 4);
        EXPECT_FALSE(dialog.findChild<QWidget*>("imapAccount")->isHidden());
        EXPECT_EQ(Button(dialog, "export")->text(), QStringLiteral("U&pload"));
        ChooseFormat(dialog, 0);
        EXPECT_EQ(Button(dialog, "export")->text(), QStringLiteral("&Export"));
        // Back to the account, since the checks and key presses that follow need its fields to be
        // shown.
        ChooseFormat(dialog, 4);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("target")->isHidden());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("imapPassword")->echoMode(), QLineEdit::Password);
        // The security takes its standard port along.
        auto* port = dialog.findChild<QLineEdit*>("imapPort");
        EXPECT_EQ(port->text(), QStringLiteral("993"));
        ChooseSecurity(dialog, true);
        EXPECT_EQ(port->text(), QStringLiteral("143"));
        Upload(dialog, false, "secret");
        ASSERT_TRUE(WaitForSummary(dialog));
        EXPECT_EQ(Text(dialog, "headline"),
                  "2 messages uploaded, 0 already there, 1 file skipped." + LEFT_OUT);
        EXPECT_EQ(Text(dialog, "targetText"), Url());
        EXPECT_TRUE(Button(dialog, "openFolder")->isHidden()) << "an account is no folder";
        QTest::mouseClick(Button(dialog, "details"), Qt::LeftButton);
        auto* details = dialog.findChild<QListWidget*>("skipped");
        ASSERT_EQ(details->count(), 1);
        EXPECT_TRUE(details->item(0)->text().startsWith(
            QString::fromStdString((Cabinet() / "basket.out/c.plx").string() + ": cut short")));
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join("|").toStdString();
    const QStringList account = Account();
    ASSERT_EQ(account.size(), 2) << account.join("|").toStdString();
    // The lines hold folder, flags and date check, separated by tabs. The first is d.plx from the
    // Work folder and the second b.plx from the In-Basket, both under the root folder Quorvine and
    // marked as read.
    EXPECT_TRUE(account[0].startsWith(QStringLiteral("Quorvine.Cabinet.Work\t\\Seen\tdate-ok\t")))
        << account[0].toStdString();
    EXPECT_TRUE(account[1].startsWith(QStringLiteral("Quorvine.In-Basket\t\\Seen\tdate-ok\t")))
        << account[1].toStdString();

    const std::string ini = ReadIni();
    const std::string keys[] = {
        "ImapServer=127.0.0.1",    "ImapPort=" + std::to_string(m_server.ImapsPort()),
        "ImapSecurity=TLS",        "ImapUserName=ann",
        "ImapRootFolder=Quorvine", "ImapCaFile=" + m_server.CaFile()};
    for (const std::string& key : keys)
        EXPECT_NE(ini.find(key), std::string::npos) << key << " in " << ini;
    EXPECT_EQ(ini.find("secret"), std::string::npos) << ini;

    // The next time the page holds the account but no password; over
    // STARTTLS the same account finds both messages there.
    WithDialog([&](CExportDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("imapServer")->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>("imapUser")->text(), QStringLiteral("ann"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>("imapPassword")->text(), QString());
        // Security and port differ from the first upload, yet the same two messages are
        // recognised: none is sent again, and the account still holds two afterwards.
        Upload(dialog, true, "secret");
        ASSERT_TRUE(WaitForSummary(dialog));
        EXPECT_EQ(Text(dialog, "headline"),
                  "0 messages uploaded, 2 already there, 1 file skipped." + LEFT_OUT);
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_EQ(Account().size(), 2);
    EXPECT_NE(ReadIni().find("ImapSecurity=STARTTLS"), std::string::npos);
    EXPECT_EQ(ReadIni().find("secret"), std::string::npos);
}

TEST_F(UploadDialogTest, AnAccountThatCannotBeUsedIsNamedAndNothingIsSent) {
    SKIP_WITHOUT_SERVER();
    WithDialog([&](CExportDialog& dialog) {
        ChooseFormat(dialog, 4);
        // A single space has to count as no name at all, so the form refuses it just like an empty
        // field.
        Type(dialog, "imapServer", " ");
        QTest::mouseClick(Button(dialog, "export"), Qt::LeftButton);
        EXPECT_EQ(Page(dialog), 0) << "nothing runs";
        Upload(dialog, false, "");
        EXPECT_EQ(Page(dialog), 0) << "nothing runs";
        // Unlike the two refusals before, a wrong password is found out by the server, so the run
        // starts and the failure is told on the summary page. That is why the message list checked
        // below holds two entries and not three.
        Upload(dialog, false, "wrong");
        ASSERT_TRUE(WaitForSummary(dialog));
        const std::string headline = Text(dialog, "headline");
        EXPECT_TRUE(headline.starts_with("The upload failed: 127.0.0.1 refused the login of ann"))
            << headline;
        EXPECT_TRUE(headline.ends_with(" Nothing was uploaded.")) << headline;
        EXPECT_EQ(headline.find("wrong"), std::string::npos) << "the password is never shown";
        EXPECT_TRUE(dialog.findChild<QLabel*>("targetText")->isHidden());
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_EQ(m_messages,
              (QStringList{QStringLiteral("Type the name of the account's IMAP server."),
                           QStringLiteral("Type the account's password.")}));
    EXPECT_EQ(ReadIni().find("wrong"), std::string::npos);

    // Without the test's authority the server's certificate is not trusted:
    // the page has no way around the check.
    WithDialog([&](CExportDialog& dialog) {
        // The password is the right one this time and just the authority is missing, so the
        // failure can come from the certificate alone.
        Upload(dialog, false, "secret", false);
        ASSERT_TRUE(WaitForSummary(dialog));
        const std::string headline = Text(dialog, "headline");
        EXPECT_TRUE(headline.starts_with("The upload failed: ")) << headline;
        EXPECT_NE(headline.find("certificate"), std::string::npos) << headline;
        EXPECT_TRUE(headline.ends_with(" Nothing was uploaded.")) << headline;
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    EXPECT_TRUE(Account().isEmpty());
}

TEST_F(UploadDialogTest, CancelAsksThenStopsAtAMessageAndARerunFinishesTheJob) {
    SKIP_WITHOUT_SERVER();
    // Progress is told after every 1,024 messages: enough more that the run
    // still goes when the first is shown.
    constexpr int COUNT = 4000;
    for (int i = 0; i < COUNT; ++i)
        WriteMail("cabinet/Bulk/" + std::to_string(i) + ".plx", 2005, "Bulk");
    const std::string stays = "Unlike a file export, an upload is not taken back when it stops: "
                              "what reached the server stays there, and uploading again to the "
                              "same account finishes the job.";
    // Kept outside the lambda because it is still needed after the dialog has closed, when its
    // count is compared with what the server holds.
    std::string headline;
    WithDialog([&](CExportDialog& dialog) {
        Upload(dialog, false, "secret");
        auto* bar = dialog.findChild<QProgressBar*>("progress");
        const QDeadlineTimer deadline(20000);
        while (bar->value() <= 0 && Page(dialog) == 1 && !deadline.hasExpired())
            QTest::qWait(1);
        ASSERT_EQ(Page(dialog), 1) << "the upload ended before it could be cancelled";
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_TRUE(Text(dialog, "progressText").ends_with(" messages uploaded"))
            << Text(dialog, "progressText");
        EXPECT_EQ(Text(dialog, "progressNote"), stays);
        // The first press is answered with No and must leave the upload running; the second,
        // answered with Yes, stops it. If No had stopped it too, the second question would not
        // come up, and the two boxes expected below would not be there.
        m_answer = QMessageBox::No;
        QTest::mouseClick(Button(dialog, "cancel"), Qt::LeftButton);
        m_answer = QMessageBox::Yes;
        QTest::mouseClick(Button(dialog, "cancel"), Qt::LeftButton);
        ASSERT_TRUE(WaitForSummary(dialog));
        headline = Text(dialog, "headline");
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    ASSERT_EQ(m_boxes.size(), 2U);
    for (const CShownBox& box : m_boxes)
        EXPECT_EQ(box.text.toStdString(), "Stop the upload at the next message?\r\n" + stays);
    EXPECT_TRUE(headline.starts_with("The upload was stopped: ")) << headline;
    EXPECT_TRUE(headline.ends_with(" still missing. " + stays)) << headline;
    // What the summary counts is on the server, each message whole.
    int uploaded = 0;
    // Reads the number after the prefix up to the next space, leaving out the commas that group
    // its digits. "1,024" gives 1, then 10, 102 and 1024.
    for (std::size_t at = std::string("The upload was stopped: ").size();
         at < headline.size() && headline[at] != ' '; ++at)
        if (headline[at] != ',')
            uploaded = uploaded * 10 + (headline[at] - '0');
    EXPECT_GT(uploaded, 0);
    // The job is the 4,000 bulk messages plus b.plx and d.plx, 4,002 in all. A count below that
    // shows that the stop took effect before the end.
    EXPECT_LT(uploaded, COUNT + 2) << "the run went on to the end";
    EXPECT_EQ(Account().size(), uploaded);

    WithDialog([&](CExportDialog& dialog) {
        Upload(dialog, false, "secret");
        ASSERT_TRUE(WaitForSummary(dialog));
        // The second run sends just what the first left missing. Had the first stopped after 1,024
        // messages, this would read "2,978 messages uploaded, 1,024 already there". The singular
        // is for the case that a single message was missing.
        EXPECT_EQ(Text(dialog, "headline"),
                  GroupedCount(COUNT + 2 - static_cast<std::size_t>(uploaded)) +
                      (COUNT + 2 - uploaded == 1 ? " message" : " messages") + " uploaded, " +
                      GroupedCount(static_cast<std::size_t>(uploaded)) +
                      " already there, 1 file skipped." + LEFT_OUT);
        QTest::mouseClick(Button(dialog, "done"), Qt::LeftButton);
    });
    const QStringList account = Account();
    EXPECT_EQ(account.size(), COUNT + 2) << "every message once";
}

} // namespace
