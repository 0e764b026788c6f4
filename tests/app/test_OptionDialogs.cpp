// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "ConfigDialog.h"
#include "EarliestDateDialog.h"
#include "MailBrowserApp.h"
#include "ReadOnlyDirectory.h"
#include "ResourceIds.h"
#include "SearchDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

// The three Options dialogs, driven as the user drives them, and what their
// commands store, write and rebuild.
using OptionDialogsTest = BrowserFixture;

// The path is relative and ends in a slash, so a file name is appended as it stands. It lies below
// the default cabinet directory, CSERVE/FCABINET/, where a scan with unchanged settings looks.
constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";

// The widget must really be a CDialog, since the static cast checks nothing. An id that names no
// line edit gives null, and callers use the result without testing it.
QLineEdit* Edit(QWidget* dialog, int id) {
    return qobject_cast<QLineEdit*>(static_cast<CDialog*>(dialog)->GetDlgItem(id));
}
QPushButton* Button(QWidget* dialog, int id) {
    return qobject_cast<QPushButton*>(static_cast<CDialog*>(dialog)->GetDlgItem(id));
}

// Replaces the field's text by typing `text` into it.
void Retype(QLineEdit* edit, const QString& text) {
    // Deleting the selection first means an empty `text` still clears the field. The keys then
    // arrive one at a time, so the dialog reacts to each half-typed text on the way.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Pastes `text` over the field's whole text.
void PasteInto(QLineEdit* edit, const QString& text) {
    // The paste reaches the field as one change, so the dialog sees the whole text at once and
    // none of its beginnings, unlike with Retype.
    QGuiApplication::clipboard()->setText(text);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The click works as a user's does: a disabled button ignores it, so pressing a disabled OK would
// leave the dialog open.
void Press(QWidget* dialog, int id) {
    QTest::mouseClick(Button(dialog, id), Qt::LeftButton);
}

// The command's menu item chosen while `act` works the dialog it opens.
void ChooseOption(CMainFrame& frame, ECommandId command, std::function<void(QWidget*)> act) {
    // The action has to be in place before the item is chosen, because the modal dialog holds up
    // ChooseItem until it closes. For that reason `act` must end by pressing OK or Cancel, and
    // what it captures by reference can be read as soon as this function returns.
    WhenModal(std::move(act));
    ChooseItem(frame, frame.Menu(QStringLiteral("&Options")), frame.CommandAction(command));
}

// The dialog is shown directly and not through the menu, so one instance takes each text in turn
// and its member can be read while it is open.
TEST_F(OptionDialogsTest, EarliestDateCheckRunsOnTheWholeFieldAsTyped) {
    CMainFrame& frame = Start();
    CEarliestDateDialog dialog(&frame);
    dialog.show();
    QLineEdit* edit = Edit(&dialog, IDC_EARLIEST_DATE);
    QPushButton* ok = Button(&dialog, IDOK);
    // The check is looser than a calendar. 2/29/95 passes although 1995 is no leap year, while
    // 2/30 and 4/31 fail. Years run from 0 to 99, text after the year is ignored, and a blank may
    // follow a slash but not precede it. 010 passes as a month and 08 does not, which matches C's
    // octal prefix: 010 is 8, but 8 is no octal digit.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1/1/90", true},   {"12/31/99", true},   {"2/29/95", true},       {"1/1/0", true},
        {"010/1/95", true}, {"1/ 1/ 95", true},   {"1/1/95 and on", true}, {"8/1/95", true},
        {"2/30/95", false}, {"4/31/95", false},   {"13/1/95", false},      {"0/1/95", false},
        {"1/0/95", false},  {"1/1/100", false},   {"08/1/95", false},      {"1 /1/95", false},
        {"", false},        {"12/31/100", false},
    };
    for (const auto& c : cases) {
        // No case holds a dash or a whole four-digit year. The dialog would rewrite those, and the
        // comparison with the typed text below would fail.
        Retype(edit, QString::fromLatin1(c.text));
        EXPECT_EQ(ok->isEnabled(), c.valid) << c.text;
        // The text stays as typed, and the member follows it either way.
        EXPECT_EQ(edit->text().toStdString(), c.text);
        EXPECT_EQ(dialog.m_strDate, c.text);
    }
}

// Each round goes through the menu and OK, so from the second round on the dialog opens with the
// date stored by the round before.
TEST_F(OptionDialogsTest, DashDatesTurnIntoTheSlashFormAndAreStored) {
    CMainFrame& frame = Start();
    // Each number is written back without leading zeros and the year is cut to its last two
    // digits: 03 becomes 3, 1999 becomes 99, and 2005 becomes 5, not 05.
    const struct {
        const char* pasted;
        const char* stored;
    } cases[] = {{"3-15-95", "3/15/95"},
                 {"03-5-95", "3/5/95"},
                 {"1-5-05", "1/5/5"},
                 {"1/1/1999", "1/1/99"},
                 {"12-31-2005", "12/31/5"}};
    for (const auto& c : cases) {
        QString shown;
        // Starts false so that the check after the dialog fails if the action never ran.
        bool okEnabled = false;
        ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [&](QWidget* dialog) {
            QLineEdit* edit = Edit(dialog, IDC_EARLIEST_DATE);
            edit->clear();
            PasteInto(edit, QString::fromLatin1(c.pasted));
            // Read before OK is pressed, which shows that the field itself is rewritten and not
            // just the value stored from it.
            shown = edit->text();
            okEnabled = Button(dialog, IDOK)->isEnabled();
            Press(dialog, IDOK);
        });
        EXPECT_EQ(shown.toStdString(), c.stored) << c.pasted;
        EXPECT_TRUE(okEnabled) << c.pasted;
        EXPECT_EQ(frame.Settings().EarliestDate(), c.stored);
        // The whole file is compared, so a second date line left over from an earlier round, or a
        // key of another dialog, would fail here.
        EXPECT_EQ(ReadIni(), std::string("[Settings]\nEarliestMessageDate=") + c.stored + "\n");
    }
}

// A dash date is rewritten as soon as it is valid, a four-digit year once
// it is whole; a year that two digits cannot hold leaves OK disabled.
TEST_F(OptionDialogsTest, ADateIsRewrittenAsSoonAsItIsValid) {
    CMainFrame& frame = Start();
    CEarliestDateDialog dialog(&frame);
    dialog.show();
    QLineEdit* edit = Edit(&dialog, IDC_EARLIEST_DATE);
    // In the first case 3-15- has no year yet, and the 9 makes it valid, so the dashes turn to
    // slashes at once. The second case goes on from that form to 95. 199 is above 99 and turns OK
    // off until the fourth digit makes it 1999, shown as 99. 1969 is whole too, but has no
    // two-digit form here, so it stays as typed.
    const struct {
        const char* typed;
        bool okBefore;
        // Sent on its own after `typed`, so that the text and OK can be checked both just before
        // and just after the key that completes the date.
        Qt::Key next;
        const char* shown; // after the next key
        bool ok;
    } cases[] = {
        {"3-15-", false, Qt::Key_9, "3/15/9", true},
        {"3/15/9", true, Qt::Key_5, "3/15/95", true},
        {"1/1/199", false, Qt::Key_9, "1/1/99", true},
        {"1/1/196", false, Qt::Key_9, "1/1/1969", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Retype(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), c.typed);
        EXPECT_EQ(Button(&dialog, IDOK)->isEnabled(), c.okBefore);
        QTest::keyClick(edit, c.next);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        EXPECT_EQ(Button(&dialog, IDOK)->isEnabled(), c.ok);
        if (c.ok) {
            // The member has to hold the rewritten text and not the keys typed: 1/1/1999 leaves
            // 1/1/99 in it.
            EXPECT_EQ(dialog.m_strDate, c.shown);
        }
    }
}

// The focus starts on the first control with a tab stop that is enabled.
TEST_F(OptionDialogsTest, AStoredDateThatIsNotValidShowsOkDisabled) {
    // An empty date counts as not valid. With OK disabled the focus passes over it to Cancel, the
    // next control in the template.
    const struct {
        const char* stored;
        bool valid;
        int focus;
    } cases[] = {{"2/30/95", false, IDCANCEL}, {"", false, IDCANCEL}, {"12/31/99", true, IDOK}};
    for (const auto& c : cases) {
        // The file has to be in place before Start, which reads the settings. Each round ends with
        // ExitInstance, so the next date is read by a fresh start and `frame` must not be used
        // beyond its own round.
        WriteIni(std::string("[Settings]\nEarliestMessageDate=") + c.stored + "\n");
        CMainFrame& frame = Start();
        QString shown;
        // Starts as the opposite of what is expected, so the check fails if the action never ran.
        bool okEnabled = !c.valid;
        int focus = 0;
        ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [&](QWidget* dialog) {
            // QApplication::focusWidget() gives null until a window of the program is active, so
            // the focus can be read only after this wait.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            shown = Edit(dialog, IDC_EARLIEST_DATE)->text();
            okEnabled = Button(dialog, IDOK)->isEnabled();
            // A control's object name is its resource id in decimal, which turns the focused
            // widget back into an id to compare.
            focus = QApplication::focusWidget()->objectName().toInt();
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(shown.toStdString(), c.stored);
        EXPECT_EQ(okEnabled, c.valid) << c.stored;
        EXPECT_EQ(focus, c.focus) << c.stored;
        (void)theApp().ExitInstance(0);
        Settle();
    }
}

// Where the focus starts and where Tab takes it: the order of the templates,
// which in the Configuration dialog differs from the order on screen.
TEST_F(OptionDialogsTest, FocusStartsAndTabsInTemplateOrder) {
    const struct {
        ECommandId command;
        // The first id stands again at the end, which shows that Tab wraps round from the last
        // control. The Configuration dialog thus has five stops and six entries.
        std::vector<int> order; // from the first focus on
    } cases[] = {
        {ID_OPTIONS_CONFIGURE,
         {IDOK, IDCANCEL, IDC_COMPUSERVE_DIR, IDC_ARCHIVE_DIR, IDC_FILE_CABINET_DIR, IDOK}},
        {ID_OPTIONS_EARLIEST_DATE, {IDOK, IDCANCEL, IDC_EARLIEST_DATE, IDOK}},
        {ID_OPTIONS_SEARCH, {IDC_SEARCH_STRING, IDOK, IDCANCEL, IDC_SEARCH_STRING}},
    };
    CMainFrame& frame = Start();
    for (const auto& c : cases) {
        std::vector<int> order;
        ChooseOption(frame, c.command, [&](QWidget* dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            // The focus is recorded before each Tab, so the first entry is where the dialog put
            // it. The Tab after the last entry has no effect on the result.
            for (std::size_t i = 0; i < c.order.size(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                // No focus is recorded as -1, which matches none of the expected ids.
                order.push_back(focus != nullptr ? focus->objectName().toInt() : -1);
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(order, c.order) << c.command;
    }
}

TEST_F(OptionDialogsTest, DialogsStandAtTheirTemplatePlaceAndShowTheirLabelsWhole) {
    CMainFrame& frame = Start();
    CConfigDialog config(&frame);
    CEarliestDateDialog date(&frame);
    CSearchDialog search(&frame);
    const struct {
        CDialog* dialog;
        const char* caption;
        // An empty list is a check as well: that dialog must have no label at all.
        QStringList labels;
    } cases[] = {
        {&config,
         "Quorvine Configuration",
         {"Compuserve Directory:", "Archive Directory:", "File Cabinet Directory:"}},
        {&date, "Earliest Message Date", {}},
        {&search, "Message Search Strings", {"Message content search string;"}},
    };
    const CDialogBaseUnits base = DialogBaseUnits(DialogFont());
    // The place is measured from the frame's client area, which begins below the menu bar, so the
    // bar's height is added before mapping to the screen.
    const QPoint client = frame.mapToGlobal(QPoint(0, frame.menuWidget()->height()));
    for (const auto& c : cases) {
        c.dialog->show();
        Settle();
        EXPECT_EQ(c.dialog->windowTitle(), c.caption);
        // The template's 60, 80 are dialog units, which depend on the dialog font, so they are
        // converted to pixels. Only the corner counts; the size of the rectangle is left at zero.
        EXPECT_EQ(c.dialog->pos(), client + MapDialogRect(QRect(60, 80, 0, 0), base).topLeft());
        // Configure Directories may be widened for long paths, no other.
        EXPECT_EQ(c.dialog->minimumSize(), c.dialog->size()) << c.caption;
        EXPECT_EQ(c.dialog->maximumHeight(), c.dialog->height()) << c.caption;
        // Both sides are truth values: the maximum width exceeds the current one exactly when this
        // is the Configuration dialog.
        EXPECT_EQ(c.dialog->maximumWidth() > c.dialog->width(), c.dialog == &config) << c.caption;
        QStringList labels;
        for (const QLabel* label : c.dialog->findChildren<QLabel*>()) {
            labels.append(label->text());
            // The size hint is the width the text needs in the current font; a label narrower than
            // that would cut its text off.
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        EXPECT_EQ(labels, c.labels) << c.caption;
        // A geometry is relative to the parent widget, so only direct children can be compared
        // with the dialog's own rectangle.
        for (const QWidget* control : c.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(c.dialog->rect().contains(control->geometry())) << c.caption;
        c.dialog->hide();
    }
}

TEST_F(OptionDialogsTest, ConfigurationOkWithoutChangesWritesAllThreeAndRescans) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    ASSERT_EQ(LineTexts(), QStringList({"Ann Baker", "Mail from Ann Baker:", "Bea Cole"}));
    // Written while the browser is open, so its lines can appear only through a new scan.
    WriteMessage(std::string(IN_BASKET) + "B.plx", "New", "Cid Dunn", "Bea Cole", Day(1996, 1, 2));

    ChooseOption(frame, ID_OPTIONS_CONFIGURE, [&](QWidget* dialog) {
        // There is no settings file yet, so the fields show the defaults, each with its closing
        // slash.
        EXPECT_EQ(Edit(dialog, IDC_COMPUSERVE_DIR)->text(), "CSERVE/");
        EXPECT_EQ(Edit(dialog, IDC_FILE_CABINET_DIR)->text(), "CSERVE/FCABINET/");
        EXPECT_EQ(Edit(dialog, IDC_ARCHIVE_DIR)->text(), "CSERVE/ARCHIVE/");
        Press(dialog, IDOK);
    });

    // OK stores the fields even when none was edited, so the defaults now stand in the file. The
    // cabinet comes before the archive there, unlike in the dialog's tab order.
    EXPECT_EQ(ReadIni(),
              "[Settings]\nCompuserveDirectory=CSERVE/\n"
              "FileCabinetDirectory=CSERVE/FCABINET/\nArchiveDirectory=CSERVE/ARCHIVE/\n");
    // The new scan keeps the open line open.
    EXPECT_EQ(LineTexts(),
              QStringList({"Ann Baker", "Mail from Ann Baker:", "Bea Cole", "Cid Dunn"}));
    // The rescan has to put the status line back when it is done.
    EXPECT_EQ(frame.StatusText(), "Ready");
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OptionDialogsTest, DirectoriesAreStoredWithTheSeparatorAndUsedByTheRescan) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    // This message lies outside the default cabinet, so it is found only once the cabinet
    // directory has become mail/.
    WriteMessage("mail/basket.in/B.plx", "Moved", "Cid Dunn", "Dot Eames", Day(1995, 8, 16));
    CMainFrame& frame = Start();
    OpenBrowser();

    ChooseOption(frame, ID_OPTIONS_CONFIGURE, [&](QWidget* dialog) {
        // A slash is added only where one is missing: mail becomes mail/ and "old mail/" stays as
        // it is. The empty field is no exception and becomes a bare slash.
        Retype(Edit(dialog, IDC_COMPUSERVE_DIR), QString());
        Retype(Edit(dialog, IDC_FILE_CABINET_DIR), QStringLiteral("mail"));
        Retype(Edit(dialog, IDC_ARCHIVE_DIR), QStringLiteral("old mail/"));
        Press(dialog, IDOK);
    });

    EXPECT_EQ(frame.Settings().CompuserveDir(), "/");
    EXPECT_EQ(frame.Settings().FileCabinetDir(), "mail/");
    EXPECT_EQ(frame.Settings().ArchiveDir(), "old mail/");
    EXPECT_EQ(ReadIni(), "[Settings]\nCompuserveDirectory=/\nFileCabinetDirectory=mail/\n"
                         "ArchiveDirectory=old mail/\n");
    // Ann Baker's message is still on disk in the old cabinet; her lines are gone because the scan
    // reads the new one alone.
    EXPECT_EQ(LineTexts(), QStringList({"Cid Dunn", "Dot Eames"}));
}

// Cancel keeps what the user typed out of the settings, the file and the
// browser, in each of the three dialogs.
TEST_F(OptionDialogsTest, CancelWritesNothingAndRescansNothing) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    CMainFrame& frame = Start();
    OpenBrowser();
    DoubleClickLine("Ann Baker");
    // Taken with Ann Baker's line open and before the second message exists. A rescan would add
    // Cid Dunn's line and so differ from it.
    const QStringList lines = LineTexts();
    WriteMessage(std::string(IN_BASKET) + "B.plx", "New", "Cid Dunn", "Bea Cole", Day(1996, 1, 2));
    const std::pair<ECommandId, int> cases[] = {{ID_OPTIONS_CONFIGURE, IDC_FILE_CABINET_DIR},
                                                {ID_OPTIONS_EARLIEST_DATE, IDC_EARLIEST_DATE},
                                                {ID_OPTIONS_SEARCH, IDC_SEARCH_STRING}};
    for (const auto& [command, field] : cases) {
        // The init capture makes a plain copy, because C++17 does not let a lambda capture a
        // structured binding by name.
        ChooseOption(frame, command, [field = field](QWidget* dialog) {
            // A valid date later than the 1995 message: if Cancel stored it, a rescan would drop
            // Ann Baker's lines.
            Retype(Edit(dialog, field), QStringLiteral("1/1/96"));
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(LineTexts(), lines) << command;
    }
    EXPECT_EQ(frame.Settings().FileCabinetDir(), "CSERVE/FCABINET/");
    EXPECT_EQ(frame.Settings().EarliestDate(), "1/1/90");
    EXPECT_EQ(frame.Settings().Search(), "");
    // The test wrote no settings file, so one found here would come from a dialog.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(OptionDialogsTest, WithoutABrowserOkOnlyStoresAndTheNextBrowserUsesIt) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Old", "Ann Baker", "Bea Cole",
                 Day(1995, 8, 15));
    // The two messages lie on either side of 1/1/96, so the list shows which earliest date the
    // scan used.
    WriteMessage(std::string(IN_BASKET) + "B.plx", "New", "Cid Dunn", "Dot Eames", Day(1996, 1, 2));
    CMainFrame& frame = Start();

    ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [](QWidget* dialog) {
        // The words after the date do not disturb the check, and they are stored with it as typed.
        Retype(Edit(dialog, IDC_EARLIEST_DATE), QStringLiteral("1/1/96 or later"));
        Press(dialog, IDOK);
    });

    EXPECT_EQ(frame.Settings().EarliestDate(), "1/1/96 or later");
    EXPECT_EQ(ReadIni(), "[Settings]\nEarliestMessageDate=1/1/96 or later\n");
    // OK must not open a browser in order to rescan; both the flag and the list of windows show
    // that none came up.
    EXPECT_EQ(frame.Flags().BrowserOpen(), 0);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    OpenBrowser();
    EXPECT_EQ(LineTexts(), QStringList({"Cid Dunn", "Dot Eames"}));
}

TEST_F(OptionDialogsTest, SearchRescansAndTheDialogThenShowsTheTextInCapitals) {
    using namespace storewriter;
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Hi", "Ann Baker", "Bea Cole", Day(1995, 8, 15));
    // Built by hand to give it a body of its own, Goodbye, which the search for hello must leave
    // out.
    WriteMessage(std::string(IN_BASKET) + "B.plx",
                 MakeMessage(Text("Bye"), {Text("Cid Dunn"), Text("70000,3")},
                             {Text("Dot Eames"), Text("70000,4")}, Day(1995, 8, 16),
                             BodyTextFromUtf8({"Goodbye"})));
    CMainFrame& frame = Start();
    OpenBrowser();
    // Before the search each message gives two lines, one for its sender and one for its receiver.
    ASSERT_EQ(LineTexts().size(), 4);

    ChooseOption(frame, ID_OPTIONS_SEARCH, [](QWidget* dialog) {
        QTest::keyClicks(Edit(dialog, IDC_SEARCH_STRING), QStringLiteral("hello"));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(LineTexts(), QStringList({"Ann Baker", "Bea Cole"}));

    QString shown;
    QString selected;
    // Opened a second time just to look at the field, and cancelled so that the search is neither
    // stored nor run again.
    ChooseOption(frame, ID_OPTIONS_SEARCH, [&](QWidget* dialog) {
        shown = Edit(dialog, IDC_SEARCH_STRING)->text();
        selected = Edit(dialog, IDC_SEARCH_STRING)->selectedText();
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(shown, "HELLO");
    // Selected, so that typing a new search replaces the old one.
    EXPECT_EQ(selected, "HELLO");
    // The search text lasts for the run only.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

// A settings file that cannot be written is told once; the values set apply
// all the same, and the file keeps what it held.
TEST_F(OptionDialogsTest, AFailedWriteIsToldOnceAndTheValuesApply) {
    WriteIni("[Settings]\nArchiveDirectory=keep/\n");
    CMainFrame& frame = Start();
    {
        // Lives for this block only; after it the directory can be written again, which the last
        // part of the test needs.
        const CReadOnlyDirectory readOnly(m_dir.path().toStdString());
        // Two dates and then the directories fail to be saved, three failures in all, yet one
        // message is expected afterwards.
        for (const char* date : {"1/1/95", "1/1/96"}) {
            ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [date](QWidget* dialog) {
                Retype(Edit(dialog, IDC_EARLIEST_DATE), QString::fromLatin1(date));
                Press(dialog, IDOK);
            });
            EXPECT_EQ(frame.Settings().EarliestDate(), date);
        }
        ChooseOption(frame, ID_OPTIONS_CONFIGURE, [](QWidget* dialog) { Press(dialog, IDOK); });
        // The failed write does not cost the value read at start: the dialog showed keep/ and
        // stored it again.
        EXPECT_EQ(frame.Settings().ArchiveDir(), "keep/");
    }
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QString::fromStdString(IniPath().string())))
        << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].contains("Permission denied")) << m_messages[0].toStdString();
    EXPECT_EQ(ReadIni(), "[Settings]\nArchiveDirectory=keep/\n");

    // Writable again: the next change is saved.
    ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [](QWidget* dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(ReadIni(), "[Settings]\nArchiveDirectory=keep/\nEarliestMessageDate=1/1/96\n");
    EXPECT_EQ(m_messages.size(), 1);
}

// A directory named in another encoding than UTF-8 (here Windows-1252) comes
// back from each dialog byte for byte when its field was left alone; a field
// the user edited stores what was typed.
TEST_F(OptionDialogsTest, BytesNoEncodingShowsSurviveAFieldLeftAsItWas) {
    // The byte E9 is é in Windows-1252, but followed by a slash or a line end it is not valid
    // UTF-8. A dialog that stored the decoded text of an untouched field would change it.
    const std::string before = "[Settings]\nCompuserveDirectory=/tmp/caf\xE9/\n"
                               "FileCabinetDirectory=/tmp/caf\xE9/F/\n"
                               "ArchiveDirectory=/tmp/caf\xE9/\n"
                               "EarliestMessageDate=1/1/90 caf\xE9\n";
    WriteIni(before);
    CMainFrame& frame = Start();

    // Both dialogs do write on OK, so equal bytes afterwards mean that the untouched fields gave
    // back their original values.
    ChooseOption(frame, ID_OPTIONS_CONFIGURE, [](QWidget* dialog) { Press(dialog, IDOK); });
    ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [](QWidget* dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(ReadIni(), before);
    EXPECT_EQ(frame.Settings().EarliestDate(), "1/1/90 caf\xE9");

    ChooseOption(frame, ID_OPTIONS_CONFIGURE, [](QWidget* dialog) {
        // An edited field is stored as UTF-8, so the é becomes the two bytes C3 A9, while the two
        // untouched directories keep their E9.
        PasteInto(Edit(dialog, IDC_FILE_CABINET_DIR), QStringLiteral("/tmp/café/F/"));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(ReadIni(), "[Settings]\nCompuserveDirectory=/tmp/caf\xE9/\n"
                         "FileCabinetDirectory=/tmp/caf\xC3\xA9/F/\n"
                         "ArchiveDirectory=/tmp/caf\xE9/\n"
                         "EarliestMessageDate=1/1/90 caf\xE9\n");

    // The search text is Windows-1252: an undefined byte stays itself too.
    frame.Settings().SetSearch("\x81 HELLO\r\n\tX");
    ChooseOption(frame, ID_OPTIONS_SEARCH, [](QWidget* dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(frame.Settings().Search(), "\x81 HELLO\r\n\tX");
    EXPECT_TRUE(m_messages.isEmpty());
}

// The three directories are saved in one rewrite: a line break in one of
// them, which no settings line can hold, saves none and is told once.
TEST_F(OptionDialogsTest, ALineBreakInOneDirectorySavesNoneOfTheThree) {
    const std::string before = "[Settings]\nCompuserveDirectory=a/\nFileCabinetDirectory=b/\n"
                               "ArchiveDirectory=c/\n";
    WriteIni(before);
    CMainFrame& frame = Start();

    ChooseOption(frame, ID_OPTIONS_CONFIGURE, [](QWidget* dialog) {
        // A good value in itself. It must still not reach the file, because the archive directory
        // entered next spoils the whole rewrite.
        Retype(Edit(dialog, IDC_COMPUSERVE_DIR), QStringLiteral("x/"));
        // Set by program, because typing cannot put a carriage return into a one-line field.
        Edit(dialog, IDC_ARCHIVE_DIR)->setText(QStringLiteral("c\r/"));
        Press(dialog, IDOK);
    });

    EXPECT_EQ(ReadIni(), before);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("a setting cannot hold a line break"))
        << m_messages[0].toStdString();
    // The values apply for the run all the same.
    EXPECT_EQ(frame.Settings().CompuserveDir(), "x/");
}

// A settings file that is no plain file, or too large to be one, is told of
// once at start; the program starts with the defaults and leaves it alone.
TEST_F(OptionDialogsTest, ASettingsFileThatCannotBeReadIsToldOnceAtStart) {
    // A named pipe stands where the settings file should be. Opening one to read normally waits
    // for a writer, so a start that took it for a plain file could hang. It has to exist before
    // Start.
    ASSERT_EQ(mkfifo(IniPath().c_str(), 0600), 0);
    CMainFrame& frame = Start();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("could not be read")) << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].contains("it is not a plain file")) << m_messages[0].toStdString();
    EXPECT_EQ(frame.Settings().ArchiveDir(), "CSERVE/ARCHIVE/");

    // Changing a setting now must neither bring a second message nor put a plain file in the
    // pipe's place.
    ChooseOption(frame, ID_OPTIONS_EARLIEST_DATE, [](QWidget* dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(std::filesystem::is_fifo(IniPath()));
}

} // namespace
