// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppSettings.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EventPump.h"
#include "FrameBrowserHost.h"
#include "FrameFlags.h"
#include "MdiKeys.h"
#include "OptionsCommands.h"
#include "StatusState.h"
#include "TileLayout.h"
#include "WindowPlacer.h"
#include "WorkGuard.h"

#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <string>

class CBrowserWnd;
class CSkippedFilesNotice;
class CStatusBar;
class IFileSystem;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window: a multiple-document frame with the menu bar, the
// toolbar, the status bar and the client area in which the browser and the
// viewers live. It draws the application's state (CAppSettings, CFrameFlags,
// CStatusState, CWorkGuard) and turns the commands into calls: its window
// placer places it as the settings say, its command table holds the
// actions, menus, toolbar and keys, its browser host opens and hosts the one
// browser window, and its Options commands run the option dialogs. It
// arranges the child windows, takes the frame's keys before any control,
// shows help and blinks the busy text while long work runs.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Reads the settings (CAppSettings) from QUORVINE.INI in the working
    // directory, creates the bars and places the window as the stored
    // placement says. The window is not shown yet. pump, which the long
    // work lets run, must outlive the frame.
    explicit CMainFrame(CEventPump& pump);
    ~CMainFrame() override;

    // Shows the window at start-up, maximised when it was closed maximised;
    // its normal placement stays the stored rectangle; then tells the user
    // when the settings file could not be read.
    void ShowAtStart();

    // The application's state, which the frame draws: the settings (the
    // browser and the scan read them), the frame's flags, the status and the
    // work guard. Tests and tools set the program's state through these.
    [[nodiscard]] CAppSettings& Settings() { return m_settings; }
    [[nodiscard]] const CAppSettings& Settings() const { return m_settings; }
    [[nodiscard]] CFrameFlags& Flags() { return m_flags; }
    [[nodiscard]] const CFrameFlags& Flags() const { return m_flags; }
    [[nodiscard]] const CStatusState& Status() const { return m_status; }
    [[nodiscard]] const CWorkGuard& Work() const { return m_work; }
    [[nodiscard]] bool IsWorkRunning() const { return m_work.IsRunning(); }

    // The browser window while it is open, or null.
    [[nodiscard]] CBrowserWnd* BrowserWnd() const { return m_browserHost.Browser(); }
    [[nodiscard]] CStatusBar* StatusBar() const { return m_statusBar; }
    [[nodiscard]] QToolBar* ToolBar() const { return m_toolBar; }
    [[nodiscard]] CSkippedFilesNotice* SkippedFilesNotice() const { return m_pSkippedNotice; }

    // The client area that holds the child windows.
    [[nodiscard]] QMdiArea* MdiArea() const { return m_mdiArea; }
    // The child window that Window and Edit commands act on, or null.
    [[nodiscard]] QMdiSubWindow* ActiveMdiChild() const;
    // The menu and toolbar action of a command, or null.
    [[nodiscard]] QAction* CommandAction(ECommandId id) const { return m_commands.Action(id); }
    // The hidden action that the keys of a command of the key table give.
    [[nodiscard]] QAction* KeyAction(ECommandId id) const { return m_commands.KeyAction(id); }
    // The menu bar's popup with this title ("&File" ... "&Help"), or null.
    [[nodiscard]] QMenu* Menu(const QString& title) const { return m_commands.Menu(title); }

    // The status bar's message pane.
    [[nodiscard]] QString StatusText() const;
    void SetStatusText(const QString& text);
    // The text the message pane shows when no work runs (local encoding),
    // and showing it.
    void SetIdleText(const std::string& text) { m_status.SetIdleText(text); }
    void ShowIdleText();

    // Busy indication around reading the mail: Start blinks the busy text,
    // shows the busy cursor, the progress of the scan and the Stop button;
    // Stop ends it all and shows the idle text ("Ready", unless the browser
    // has a word on the store).
    void StartBusyIndication();
    void StopBusyIndication();
    [[nodiscard]] bool IsBusyIndicationRunning() const { return m_status.IsReadingMail(); }
    // The program's one blink timer: IDT_BUSY_BLINK every 250 ms while it
    // runs, for reading the mail and for the browser's own work alike.
    void StartBlink() { m_busyTimer.start(); }
    void StopBlink() { m_busyTimer.stop(); }
    [[nodiscard]] bool IsBlinking() const { return m_busyTimer.isActive(); }
    // A timer tick: IDT_BUSY_BLINK alternates the busy text and the empty
    // text; a tick of any other id changes nothing.
    void OnTimer(int nIDEvent);
    // Esc or the Stop button while the mail is read: the scan ends at its
    // next file.
    void RequestStop();

    // A message box over the frame, the busy blink stopped first and back
    // after it (or the idle text), the keys back where they were; Ask's
    // has Yes and No, Yes the default, and is true when the answer is Yes.
    void ShowMessage(const QString& text);
    [[nodiscard]] bool Ask(const QString& question);

    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    // The Options commands.
    [[nodiscard]] COptionsCommands& Options() { return m_options; }
    // File > Export Mail...: the export dialog over the frame.
    void OnFileExportMail();
    // View > EMail Browser: brings the open browser to the front, or scans
    // the mail store and opens the browser on it.
    void OnViewBrowser() { m_browserHost.OpenBrowser(); }
    // View > Refresh (F5): the open browser reads the mail store again.
    void OnViewRefresh() { RefreshBrowser(); }
    // Rebuilds the open browser from a new scan with the current settings.
    void RefreshBrowser() { m_browserHost.RefreshBrowser(); }
    // Gives Delete and Archive another file system (borrowed; tests: one
    // that fails a step); null brings the real one back.
    void SetFileSystem(IFileSystem* fileSystem) { m_browserHost.SetFileSystem(fileSystem); }

    // Brings the enabled states and check marks of the menu items and the
    // toolbar buttons up to date. Runs whenever the active child changes;
    // code that changes a flag they show calls it too.
    void UpdateMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void OnClose();
    void CreateActions();
    void CreateKeyTable();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void ReadSettings();
    void WriteSettings();
    // The children that Cascade and Tile arrange: shown and not minimised,
    // the active one first, then by how recently they were active; a
    // maximised one is restored first.
    [[nodiscard]] QList<QMdiSubWindow*> ArrangeableChildren() const;
    [[nodiscard]] QRect ArrangeArea() const;
    void TileChildren(ETileDirection direction);

    void OnCommand(ECommandId id);
    // Ctrl+F4, Ctrl+F6, Ctrl+Tab and their Shift forms.
    void OnMdiKey(EMdiKeyAction action);
    // F1: Help on the page of the active child window, or of the main window.
    void OnHelp();
    void OnEditCopy();
    void OnUpdateEditCopy(QAction* action) const;
    void OnUpdateViewBrowser(QAction* action) const;
    void OnUpdateViewRefresh(QAction* action) const;
    void OnUpdateOptions() const;
    void OnUpdateOptionsIncludeArchives(QAction* action) const;
    // Stops the busy blink before a message box comes up, and says whether
    // it ran; AfterBox puts the blink or the idle text back.
    bool QuietBusyText();
    void AfterBox(bool blinked);

    CEventPump& m_pump;
    QTimer m_busyTimer;
    CAppSettings m_settings;
    CFrameFlags m_flags;
    CStatusState m_status;
    CWorkGuard m_work;
    CCommandTable m_commands;
    CWindowPlacer m_placer;
    COptionsCommands m_options;
    CFrameBrowserHost m_browserHost;
    QMdiArea* m_mdiArea = nullptr;
    CStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    CSkippedFilesNotice* m_pSkippedNotice = nullptr;
};
