// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppSettings.h"
#include "BrowserHost.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "FrameFlags.h"
#include "MdiKeys.h"
#include "OptionsFlow.h"
#include "OptionsHost.h"
#include "PosixFileSystem.h"
#include "StatusState.h"
#include "TileLayout.h"
#include "WindowRect.h"
#include "WorkGuard.h"

#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

class CBrowserWnd;
class CSkippedFilesNotice;
class CStatusBar;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window: a multiple-document frame with the menu bar, the
// toolbar, the status bar and the client area in which the browser and the
// viewers live. It adapts the application's state (CAppSettings,
// CFrameFlags, CWorkGuard, COptionsFlow): places the window as the settings
// say when it is made and hands its placement back when it closes, and
// blinks the busy text in the status bar while long work runs. It opens the
// one browser window and hosts it: while long work runs on the browser's
// entries and lines, the commands that would touch them wait, and a close
// asked for meanwhile is carried out right after the work.
class CMainFrame : public QMainWindow, public IBrowserHost, private IOptionsHost {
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

    // The application's state, which the frame adapts: the settings (the
    // browser and the scan read them), the frame's flags and the work guard.
    // Tests and tools set the program's state through these.
    [[nodiscard]] CAppSettings& Settings() { return m_settings; }
    [[nodiscard]] const CAppSettings& Settings() const { return m_settings; }
    [[nodiscard]] CFrameFlags& Flags() { return m_flags; }
    [[nodiscard]] const CFrameFlags& Flags() const { return m_flags; }
    [[nodiscard]] const CWorkGuard& Work() const { return m_work; }
    [[nodiscard]] const CStatusState& Status() const { return m_status; }

    // The browser window while it is open, or null.
    [[nodiscard]] bool IsBrowserOpen() const { return m_flags.BrowserOpen() != 0; }
    [[nodiscard]] CBrowserWnd* BrowserWnd() const { return m_pBrowserWnd; }
    [[nodiscard]] CStatusBar* StatusBar() const { return m_statusBar; }
    [[nodiscard]] QToolBar* ToolBar() const { return m_toolBar; }

    // The client area that holds the child windows.
    [[nodiscard]] QMdiArea* MdiArea() const { return m_mdiArea; }
    // The child window that Window and Edit commands act on, or null.
    [[nodiscard]] QMdiSubWindow* activeMdiChild() const;
    // The menu and toolbar action of a command, or null.
    [[nodiscard]] QAction* CommandAction(CommandId id) const;
    // The menu bar's popup with this title ("&File" ... "&Help"), or null.
    [[nodiscard]] QMenu* Menu(const QString& title) const;

    // The status bar's message pane (SetStatusText sets it).
    [[nodiscard]] QString StatusText() const;

    // Busy indication around reading the mail: Start blinks the busy text,
    // shows the busy cursor, the progress of the scan and the Stop button;
    // Stop ends it all and shows the idle text ("Ready", unless the browser
    // has a word on the store).
    void StartBusyIndication();
    void StopBusyIndication();
    [[nodiscard]] bool IsBusyIndicationRunning() const { return m_status.IsReadingMail(); }

    // A timer tick: IDT_BUSY_BLINK alternates the busy text and the empty
    // text; a tick of any other id changes nothing.
    void OnTimer(int nIDEvent);
    // The one blink timer: IDT_BUSY_BLINK every 250 ms while it runs.
    [[nodiscard]] bool IsBlinking() const { return m_busyTimer.isActive(); }
    // Esc or the Stop button while the mail is read: the scan ends at its
    // next file.
    void RequestStop();

    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    // The Options commands: the three dialogs show the current setting and
    // on OK hand the new one to the options flow (COptionsFlow); Cancel
    // changes nothing.
    void OnOptionsConfigure();
    void OnOptionsEarliestDate();
    void OnOptionsSearch();
    void OnOptionsIncludeArchives();

    // File > Export Mail...: the export dialog over the frame.
    void OnFileExportMail();

    // View > EMail Browser: brings the open browser to the front, or scans
    // the mail store and opens the browser on it.
    void OnViewBrowser();
    // Rebuilds the open browser from a new scan with the current settings:
    // every line, entry and mark of the old one goes.
    void RefreshBrowser() override;

    // The browser's host.
    [[nodiscard]] CScanSettings ScanSettings() const override;
    void ScanFinished(const CScanReport& report) override;
    void SetStatusText(const QString& text) override;
    void SetIdleText(const std::string& text) override;
    void ShowIdleText() override;
    void StartBlink() override;
    void StopBlink() override;
    [[nodiscard]] QMdiArea& ViewerArea() override { return *m_mdiArea; }
    void ShowMessage(const QString& text) override;
    [[nodiscard]] bool Ask(const QString& question) override;
    [[nodiscard]] std::string ArchiveDir() const override { return m_settings.ArchiveDir(); }
    [[nodiscard]] IFileSystem& FileSystem() override;
    // Gives Delete and Archive another file system (borrowed; tests: one
    // that fails a step); null brings the real one back.
    void SetFileSystem(IFileSystem* fileSystem) { m_pFileSystem = fileSystem; }
    void BeginWork() override;
    void EndWork() override;
    [[nodiscard]] bool IsWorkRunning() const override { return m_work.IsRunning(); }
    void AfterWork(std::function<void()> action) override;
    void OnBrowserClosed() override;
    // View > Refresh (F5): the open browser reads the mail store again.
    void OnViewRefresh();

    [[nodiscard]] CSkippedFilesNotice* SkippedFilesNotice() const { return m_pSkippedNotice; }

    // Brings the enabled states and check marks of the menu items and the
    // toolbar buttons up to date. Runs whenever the active child changes;
    // code that changes a flag they show calls it too.
    void updateMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void OnClose();
    void createActions();
    void createAccelerators();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void readSettings();
    void writeSettings();
    void updateWindowMenu();
    // Places the window so that its outer frame is `stored` (device
    // pixels); checkPlacement finishes it once the window is framed.
    void placeWindow(const CWindowRect& stored);
    // While the window is being placed: moves it by what its frame is off
    // the stored rectangle, then maximises it if it was closed maximised.
    void checkPlacement();
    // The children that Cascade and Tile arrange: shown and not minimised,
    // the active one first, then by how recently they were active; a
    // maximised one is restored first.
    [[nodiscard]] QList<QMdiSubWindow*> arrangeableChildren() const;
    [[nodiscard]] QRect arrangeArea() const;
    void tileChildren(TileDirection direction);

    void OnCommand(CommandId id);
    // Ctrl+F4, Ctrl+F6, Ctrl+Tab and their Shift forms.
    void OnMdiKey(MdiKeyAction action);
    // F1: Help on the page of the active child window, or of the main window.
    void OnHelp();
    void OnEditCopy();
    void OnUpdateEditCopy(QAction* action) const;
    void OnUpdateViewBrowser(QAction* action) const;
    void OnUpdateViewRefresh(QAction* action) const;
    // Stops the busy blink before a message box comes up.
    void QuietBusyText();
    void OnUpdateOptions() const;
    void OnUpdateOptionsIncludeArchives(QAction* action) const;

    QAction* addCommand(CommandId id, const char* text, const char* prompt);

    // The options flow's host.
    void TellUser(const std::string& text) override;
    void SettingsChanged() override;

    QMdiArea* m_mdiArea = nullptr;
    QMenu* m_windowMenu = nullptr;
    QHash<int, QAction*> m_commands;
    CEventPump& m_pump;
    QTimer m_busyTimer;
    CSkippedFilesNotice* m_pSkippedNotice = nullptr;
    CAppSettings m_settings;
    CFrameFlags m_flags;
    CStatusState m_status;
    CWorkGuard m_work;
    COptionsFlow m_options;
    // The browser window while m_flags says it is open, else null.
    CBrowserWnd* m_pBrowserWnd = nullptr;
    CStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    // The outer frame the window is being placed at, in logical pixels,
    // until it stands there; a window manager that keeps moving it elsewhere
    // gets a few tries.
    static constexpr int MAX_PLACEMENT_TRIES = 4;
    std::optional<QRect> m_placeAt;
    int m_nPlacementTries = 0;
    bool m_bMaximiseWhenPlaced = false;
    CPosixFileSystem m_posixFileSystem;
    IFileSystem* m_pFileSystem = nullptr; // null: m_posixFileSystem
};
