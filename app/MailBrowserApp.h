// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EventPump.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class CHelpWindow;
class CMainFrame;

// The application object: sets the look of the dialog boxes, creates and
// shows the main frame, and answers the commands that belong to the program
// as a whole: the About box, the help contents, New and Open. Every message
// box of the program goes through DoMessageBox, which tests replace.
class CMailBrowserApp : public QApplication {
    Q_OBJECT

public:
    // `argc` and `argv` must outlive the object, as for any QApplication.
    CMailBrowserApp(int& argc, char** argv);
    ~CMailBrowserApp() override;

    // Start-up: dialog colours, then the main frame, which reads the settings
    // file of the working directory and places itself; then shows it. The
    // command line is not looked at.
    void InitInstance();

    // Shut-down: the main frame and its child windows are destroyed.
    // Returns the message loop's exit code.
    [[nodiscard]] int ExitInstance(int exitCode);

    // The main window; null before start-up and after shut-down.
    [[nodiscard]] CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    // The pump that the long loops call; the main frame is given it.
    [[nodiscard]] CEventPump& Pump() { return m_pump; }
    // Gives the pump another clock (tests: one that lets every call through);
    // an empty clock brings the steady one back.
    void SetPumpClock(CEventPump::Clock clock);

    // Shows `text` in a message box captioned with the application's name,
    // over the main window (or the dialog that asks), and returns the button
    // pressed.
    QMessageBox::StandardButton
    DoMessageBox(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                 QMessageBox::Icon icon = QMessageBox::Warning,
                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Replaces the message box: `hook` gets what DoMessageBox got and answers
    // for the user. An empty hook brings the real message box back.
    using MessageBoxHook = std::function<QMessageBox::StandardButton(
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
        QMessageBox::StandardButton defaultButton)>;
    void SetMessageBoxHook(MessageBoxHook hook);

    // Help > About Quorvine...: the About box, modal over the main window.
    void OnAppAbout();
    // Help > Contents...: the help window on the contents page.
    void OnHelpIndex();
    // Shows the help page at `url`; "Failed to launch help." when it cannot.
    void ShowHelp(const QUrl& url);
    // Ctrl+N: no document type exists, so New only reports that it failed.
    void OnFileNew();
    // Ctrl+O: the file-open dialog; a chosen file is not opened, since no
    // document type could take it.
    void OnFileOpen();

    // The help window while it exists (it goes with the main window).
    [[nodiscard]] CHelpWindow* HelpWindow() const;

private:
    std::unique_ptr<CMainFrame> m_pMainWnd;
    QPointer<CHelpWindow> m_helpWindow;
    MessageBoxHook m_messageBoxHook;
    CEventPump m_pump;
};

// The one application object, `theApp`; it exists while main() runs.
[[nodiscard]] CMailBrowserApp& theApp();
