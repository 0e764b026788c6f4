// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"

#include "BodyText.h"
#include "IniText.h"
#include "MailBrowserApp.h"
#include "MessageFileWriter.h"
#include "ViewerWnd.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <fstream>

// Runs the application for tests inside the fixture's own directory, with message boxes recorded
// and answered by a hook instead of waiting for a user. SetUp prepares both before Start creates
// the main window, and TearDown undoes them after the application's exit. The free functions below
// work the menus and modal windows as a user would with the mouse. Most steps end in Settle, so
// that a test looks at the windows only after the events they caused have been handled.
void AppFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_previousDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.path().toStdString());
    theApp().SetMessageBoxHook([this](const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::Icon icon,
                                      QMessageBox::StandardButton defaultButton) {
        m_messages.append(text);
        m_boxes.push_back({text, buttons, icon, defaultButton});
        // The test's chosen answer is given only to a box that offers that button; every other box
        // gets Ok.
        return buttons.testFlag(m_answer) ? m_answer : QMessageBox::Ok;
    });
}

void AppFixture::TearDown() {
    (void)theApp().ExitInstance(0);
    // Pending events run while the hook is still set, so a message box they raise is recorded and
    // does not block the test. The hook holds this fixture's address and so must be cleared before
    // the fixture goes.
    Settle();
    theApp().SetMessageBoxHook({});
    std::filesystem::current_path(m_previousDir);
}

CMainFrame& AppFixture::Start() {
    theApp().InitInstance();
    CMainFrame& frame = Frame();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    Settle();
    return frame;
}

void AppFixture::Close() {
    Frame().CommandAction(ID_APP_EXIT)->trigger();
    Settle();
}

// Ends the first run completely before starting the next in the same directory, so files the first
// run left there are found by the second.
CMainFrame& AppFixture::Restart() {
    Close();
    (void)theApp().ExitInstance(0);
    Settle();
    return Start();
}

CMainFrame& AppFixture::Frame() const {
    CMainFrame* frame = theApp().MainFrame();
    if (frame == nullptr) {
        throw std::logic_error("no main window: Start() first");
    }
    return *frame;
}

std::filesystem::path AppFixture::IniPath() const {
    return std::filesystem::path(m_dir.path().toStdString()) / "QUORVINE.INI";
}

void AppFixture::WriteIni(const std::string& text) const {
    // Replaces the whole file, byte for byte as given; the temporary stream closes it at the end
    // of the statement, so it can be read at once.
    std::ofstream(IniPath(), std::ios::binary) << text;
}

std::string AppFixture::ReadIni() const {
    return ReadIniText(IniPath());
}

QMdiSubWindow* AppFixture::AddChild(const QString& title) const {
    auto* contents = new QLabel(title);
    QMdiSubWindow* child = Frame().MdiArea()->addSubWindow(contents);
    child->setWindowTitle(title);
    child->resize(200, 150);
    child->show();
    Frame().MdiArea()->setActiveSubWindow(child);
    Settle();
    return child;
}

CViewerWnd* AppFixture::AddViewer(const std::string& subject) const {
    const storewriter::Message message =
        storewriter::MakeMessage(subject, {"Ann Smith", "70000,100"}, {"Bob Jones", "70000,200"},
                                 storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                 storewriter::BodyText({"First line", "Second line"}));
    // The name is fixed, so a second viewer in the same test overwrites the file the first was
    // opened from.
    const std::string path = m_dir.filePath("message.plx").toStdString();
    storewriter::WriteMessageFile(path, message);
    auto* viewer = new CViewerWnd(path);
    Frame().MdiArea()->addSubWindow(viewer);
    viewer->resize(500, 300);
    viewer->show();
    Frame().MdiArea()->setActiveSubWindow(viewer);
    Settle();
    return viewer;
}

void Settle() {
    // Handling an event can post others, hence several rounds. Deferred deletions are sent
    // explicitly because processEvents alone does not deliver them.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void OpenMenu(CMainFrame& frame, QMenu* menu) {
    frame.menuBar()->setActiveAction(menu->menuAction());
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
}

void HoverItem(QMenu* menu, QAction* item) {
    const QRect place = menu->actionGeometry(item);
    ASSERT_TRUE(place.isValid()) << item->text().toStdString() << " is not in the menu";
    // Coming from elsewhere in the menu, so the item sees the mouse enter.
    QTest::mouseMove(menu, QPoint(place.center().x(), menu->height() + 20));
    QTest::mouseMove(menu, place.center());
    Settle();
}

void ChooseItem(CMainFrame& frame, QMenu* menu, QAction* item) {
    OpenMenu(frame, menu);
    HoverItem(menu, item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    Settle();
}

void CloseMenus(CMainFrame& frame) {
    for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
        menu->hide();
    }
    frame.menuBar()->setActiveAction(nullptr);
    Settle();
}

// Must be called before the step that opens the modal window: that step blocks in its own event
// loop, and the timer set up here fires inside it to run act.
void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    auto* waited = new QElapsedTimer;
    waited->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, waited, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Looks again every 10 ms, and after 5 seconds gives up and reports a failure.
        if (modal == nullptr && waited->elapsed() < 5000) {
            return;
        }
        // Stopped before act runs, since act may process events and the timer would otherwise call
        // it a second time.
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (modal != nullptr) {
            // Becomes null if act gets the window deleted, so the check afterwards never touches a
            // dead widget.
            QPointer<QWidget> window = modal;
            act(modal);
            // A check in `act` that failed may have left it open.
            if (window && window->isVisible()) {
                ADD_FAILURE() << "the modal window was left open";
                // Closing it lets the blocked step return, so the test fails instead of hanging.
                window->close();
            }
        } else {
            ADD_FAILURE() << "no modal window came up";
        }
    });
    timer->start();
}
