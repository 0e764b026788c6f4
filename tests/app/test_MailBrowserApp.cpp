// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"
#include "AppFixture.h"
#include "DialogUnits.h"
#include "HelpWindow.h"
#include "MailBrowserApp.h"
#include "ResourceIds.h"
#include "ResourceImages.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <fstream>

namespace {

using MailBrowserAppTest = AppFixture;

// Drives the running application through the shared fixture, from start-up over the file commands,
// the modal dialogs and help to exit, and checks what the user would see. Start() yields the main
// frame that the commands act on. A modal dialog blocks the call that opens it, so a WhenModal()
// callback is registered beforehand; it copies what it finds into locals and dismisses the dialog,
// and the locals are compared once the call has returned. Message box texts collect in m_messages
// unless a test takes the hook away.
QColor GroundOf(QWidget* window) {
    // A corner pixel lies away from every control.
    return QColor(window->grab().toImage().pixel(1, 1));
}

TEST_F(MailBrowserAppTest, StartUpShowsTheMainWindow) {
    CMainFrame& frame = Start();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(theApp().applicationName(), "Quorvine");
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame.StatusText(), "Ready");
}

// Desktops match a window to its menu entry by this name.
TEST_F(MailBrowserAppTest, WindowsCarryTheNameOfTheDesktopEntry) {
    Start();
    // desktopFileName() holds the name without its suffix, so ".desktop" is appended before it is
    // compared with the last part of the entry's path.
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString() + ".desktop",
              std::filesystem::path(QUORVINE_DESKTOP_ENTRY).filename().string());
}

TEST_F(MailBrowserAppTest, CtrlNReportsThatNoDocumentCanBeCreatedEachTime) {
    CMainFrame& frame = Start();
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_messages, QStringList{"Failed to create empty document."});
    // The second press must report again: the count goes from one to two, so the first failure
    // leaves nothing behind that silences the command.
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_messages.size(), 2);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame.StatusText(), "Ready");
}

// The names the file dialog lists in its current directory, once it has
// read them.
QStringList ListedNames(QFileDialog* dialog, qsizetype expected) {
    // This is the object name of the list inside Qt's own file dialog. A native dialog has no such
    // child, which is why the caller turns native dialogs off first.
    const auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    // ASSERT_NE works only in functions returning void, so the failure is recorded here and the
    // empty list is returned by hand.
    EXPECT_NE(list, nullptr);
    if (list == nullptr) {
        return {};
    }
    // Reads the rows afresh at each call, because the file system model fills in while the wait
    // below runs the event loop.
    const auto names = [list] {
        QStringList listed;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            listed.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
        }
        return listed;
    };
    (void)QTest::qWaitFor([&] { return names().size() >= expected; });
    // The result of the wait is dropped: after a timeout the list is merely too short, and the
    // caller's comparison shows what is missing.
    QStringList listed = names();
    // The default sort is case sensitive and puts capitals first, so "README" comes before
    // "mail.txt" whatever order the view uses.
    listed.sort();
    return listed;
}

TEST_F(MailBrowserAppTest, CtrlOShowsTheFileOpenDialogAndAChosenFileChangesNothing) {
    CMainFrame& frame = Start();
    // The dialog of Qt's own widgets, whatever the desktop offers.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the dialog lists it.
    std::ofstream(m_dir.filePath("mail.txt").toStdString()) << "text";
    std::ofstream(m_dir.filePath("README").toStdString()) << "text";
    QString title;
    QStringList filters;
    QStringList listed;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed ASSERT leaves only this lambda. The test body runs on, and its locals keep
        // their initial values.
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i) {
            filters.append(types->itemText(i));
        }
        dialog->setDirectory(m_dir.path());
        listed = ListedNames(dialog, 2);
        dialog->selectFile(m_dir.filePath("mail.txt"));
        // Chosen as the dialog's own Open button leaves it.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    // The attribute belongs to the whole application and would outlast this test.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    EXPECT_EQ(title, "File Open");
    EXPECT_EQ(filters, QStringList{"All Files (*.*)"});
    // All files are those without a dot in their names too.
    EXPECT_EQ(listed, (QStringList{"README", "mail.txt"}));
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MailBrowserAppTest, AboutBoxShowsNameVersionAndIconOnLightGrey) {
    CMainFrame& frame = Start();
    QString caption;
    QString version;
    QString licence;
    bool okIsDefault = false;
    bool hasIcon = false;
    QColor ground;
    bool fixedSize = false;
    WhenModal([&](QWidget* modal) {
        auto* about = qobject_cast<CAboutDialog*>(modal);
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        version = about->findChild<QLabel*>("version")->text();
        licence = about->findChild<QLabel*>("licence")->text();
        auto* ok = qobject_cast<QPushButton*>(about->GetDlgItem(IDOK));
        okIsDefault = ok->isDefault() && ok->text() == "OK";
        const auto* icon = about->findChild<QLabel*>("icon");
        hasIcon = !icon->pixmap().isNull() && about->rect().contains(icon->geometry());
        // Equal minimum and maximum sizes leave the user nothing to resize.
        fixedSize = about->minimumSize() == about->maximumSize();
        ground = GroundOf(about);
        // The click ends the dialog and lets ChooseItem() below return, so everything has to be
        // read from the dialog before it.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ChooseItem(frame, frame.Menu("&Help"), frame.CommandAction(ID_APP_ABOUT));
    EXPECT_EQ(caption, "About Quorvine");
    EXPECT_EQ(version, "Quorvine V1.0");
    EXPECT_EQ(licence, "GPL-3.0-or-later");
    EXPECT_TRUE(okIsDefault);
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(fixedSize);
    EXPECT_EQ(ground, QColor(192, 192, 192));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MailBrowserAppTest, AboutBoxStandsAtItsTemplatePlaceOverTheMainWindow) {
    // The stored window place has to be on disk before Start(), which builds the main window from
    // it.
    WriteIni("[Settings]\r\nMainFrameWindow=100,100,600,500\r\n");
    CMainFrame& frame = Start();
    // The dialog is never shown, so its position and size must already be settled by the
    // constructor.
    const CAboutDialog about(&frame);
    // 34,22 dialog units from the corner of the client area, below the menu bar.
    const QPoint client = frame.mapToGlobal(QPoint(0, frame.menuWidget()->height()));
    const QPoint units =
        MapDialogRect(QRect(34, 22, 0, 0), DialogBaseUnits(DialogFont())).topLeft();
    EXPECT_EQ(about.pos(), client + units);
    EXPECT_EQ(about.size(),
              MapDialogRect(QRect(0, 0, 81, 88), DialogBaseUnits(DialogFont())).size());
}

TEST_F(MailBrowserAppTest, HelpContentsOpensTheHelpWindowOnTheContentsPage) {
    CMainFrame& frame = Start();
    ChooseItem(frame, frame.Menu("&Help"), frame.CommandAction(ID_HELP_INDEX));
    CHelpWindow* help = theApp().HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser()->source(), HelpContentsUrl());
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Quorvine"));
    EXPECT_TRUE(m_messages.isEmpty());

    // Asked again, the same window serves.
    frame.CommandAction(ID_HELP_INDEX)->trigger();
    EXPECT_EQ(theApp().HelpWindow(), help);

    // The help window goes with the main window.
    Close();
    // The help window is only hidden at this point, so the pointer may still be used. After
    // ExitInstance() and Settle() it may not, and only HelpWindow() is asked.
    EXPECT_FALSE(help->isVisible());
    (void)theApp().ExitInstance(0);
    Settle();
    EXPECT_EQ(theApp().HelpWindow(), nullptr);
}

TEST_F(MailBrowserAppTest, HelpThatCannotBeShownSaysSo) {
    Start();
    theApp().ShowHelp(QUrl(QStringLiteral("qrc:/help/no-such-page.html")));
    EXPECT_EQ(m_messages, QStringList{"Failed to launch help."});
    // Both outcomes pass: no help window was made, or one was made and stays hidden.
    EXPECT_FALSE(theApp().HelpWindow() != nullptr && theApp().HelpWindow()->isVisible());
}

TEST_F(MailBrowserAppTest, MessageBoxIsCaptionedWithTheApplicationsNameOnLightGrey) {
    Start();
    // With an empty hook DoMessageBox() shows a real box instead of handing its text to the test,
    // so WhenModal() has something to find.
    theApp().SetMessageBoxHook({});
    QString caption;
    QString text;
    QColor ground;
    // Starts at a value other than the expected one, so the check below passes only if the
    // callback has read the box.
    Qt::TextFormat format = Qt::AutoText;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        ground = GroundOf(box);
        box->button(QMessageBox::Ok)->click();
    });
    // A file name such as "<b>x.plx" must show as it stands.
    EXPECT_EQ(theApp().DoMessageBox("Cannot show <b>x.plx."), QMessageBox::Ok);
    EXPECT_EQ(caption, "Quorvine");
    EXPECT_EQ(text, "Cannot show <b>x.plx.");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(ground, QColor(192, 192, 192));
}

TEST_F(MailBrowserAppTest, ExitClosesTheMainWindow) {
    CMainFrame& frame = Start();
    ChooseItem(frame, frame.Menu("&File"), frame.CommandAction(ID_APP_EXIT));
    EXPECT_FALSE(frame.isVisible());
    // This test stores no place beforehand, so closing writes the default one.
    EXPECT_NE(ReadIni().find("MainFrameWindow=0,0,400,400"), std::string::npos);
}

} // namespace
