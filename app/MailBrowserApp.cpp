// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBrowserApp.h"

#include "AboutDialog.h"
#include "AppTexts.h"
#include "DesktopColours.h"
#include "HelpWindow.h"
#include "KeyboardReturn.h"
#include "MainFrame.h"
#include "ResourceImages.h"

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QPalette>
#include <QPointer>
#include <cassert>
#include <optional>

namespace {

// Dialog boxes and message boxes: light grey with black text, or the
// desktop's own colours where it gives a palette.
void SetDialogColours() {
    QApplication::setPalette(DialogPalette(), "QDialog");
}

} // namespace

CMailBrowserApp::CMailBrowserApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(APP_NAME));
    setDesktopFileName(QString::fromLatin1(QUORVINE_APP_ID));
    setWindowIcon(ProgramIcon());
}

CMailBrowserApp::~CMailBrowserApp() = default;

void CMailBrowserApp::InitInstance() {
    SetDialogColours();
    m_pMainWnd = std::make_unique<CMainFrame>(m_pump);
    m_pMainWnd->ShowAtStart();
}

int CMailBrowserApp::ExitInstance(int exitCode) {
    m_pMainWnd.reset();
    return exitCode;
}

QMessageBox::StandardButton
CMailBrowserApp::DoMessageBox(const QString& text, QMessageBox::StandardButtons buttons,
                              QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) {
    if (m_messageBoxHook) {
        return m_messageBoxHook(text, buttons, icon, defaultButton);
    }
    // A box a dialog asks for stands over it and gives it the keys back;
    // any other over the main window, which gets them back.
    QPointer<QWidget> dialog = QApplication::activeModalWidget();
    std::optional<CKeyboardReturn> keys;
    if (m_pMainWnd && dialog == nullptr)
        keys.emplace(*m_pMainWnd, true);
    QMessageBox box(icon, applicationName(), text, buttons,
                    dialog != nullptr ? dialog.data() : m_pMainWnd.get());
    box.setDefaultButton(defaultButton);
    // Texts can carry file names and subjects: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // A screen reader says what the box asks as it opens.
    box.setAccessibleDescription(text);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (dialog != nullptr)
        dialog->activateWindow();
    return answer;
}

void CMailBrowserApp::SetPumpClock(CEventPump::Clock clock) {
    m_pump.SetClock(std::move(clock));
}

void CMailBrowserApp::SetMessageBoxHook(MessageBoxHook hook) {
    m_messageBoxHook = std::move(hook);
}

void CMailBrowserApp::OnAppAbout() {
    const CKeyboardReturn keys(*m_pMainWnd, true);
    CAboutDialog about(m_pMainWnd.get());
    (void)about.exec(); // the About box only informs
}

void CMailBrowserApp::OnHelpIndex() {
    ShowHelp(HelpContentsUrl());
}

void CMailBrowserApp::ShowHelp(const QUrl& url) {
    if (!m_helpWindow) {
        m_helpWindow = new CHelpWindow(HelpContentsUrl(), m_pMainWnd.get());
    }
    if (!m_helpWindow->ShowPage(url)) {
        DoMessageBox(QString::fromLatin1(FAILED_TO_LAUNCH_HELP));
    }
}

CHelpWindow* CMailBrowserApp::HelpWindow() const {
    return m_helpWindow.data();
}

void CMailBrowserApp::OnFileNew() {
    DoMessageBox(QString::fromLatin1(FAILED_TO_CREATE_DOCUMENT));
}

void CMailBrowserApp::OnFileOpen() {
    const CKeyboardReturn keys(*m_pMainWnd, true);
    QFileDialog dialog(m_pMainWnd.get(), QString::fromLatin1(FILE_OPEN_TITLE));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // To the user "*.*" is every file, to Qt only the names with a dot. A
    // filter whose details are hidden shows the text before its last list of
    // patterns: it shows as "All Files (*.*)" and lists every file.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QString::fromLatin1(ALL_FILES_FILTER) + QStringLiteral(" (*)"));
    (void)dialog.exec(); // no document type can take the chosen file
}

CMailBrowserApp& theApp() {
    auto* app = qobject_cast<CMailBrowserApp*>(QCoreApplication::instance());
    assert(app != nullptr && "theApp() needs the CMailBrowserApp that main() makes");
    return *app;
}
