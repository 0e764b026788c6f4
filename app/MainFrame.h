#pragma once

#include "BrowserHost.h"
#include "CommandIds.h"
#include "PosixFileSystem.h"
#include "SettingsWriteReport.h"
#include "TileLayout.h"
#include "WindowRect.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// viewers live. It holds the settings in memory, reads the window placement
// when it is made and writes it when it closes, and blinks the busy text in
// the status bar while long work runs. It opens the one browser window and
// hosts it: while long work runs on the browser's entries and lines, the
// commands that would touch them wait, and a close asked for meanwhile is
// carried out right after the work.
class CMainFrame : public QMainWindow, public IBrowserHost {
    Q_OBJECT

public:
    // Reads the stored settings from QUORVINE.INI in the working directory,
    // creates the bars and places the window as "MainFrameWindow" says. The
    // window is not shown yet.
    CMainFrame();
    ~CMainFrame() override;

    // Shows the window at start-up, maximised when it was closed maximised;
    // its normal placement stays the stored rectangle.
    void ShowAtStart();

    // The settings and states that other parts of the program read (and
    // the browser and the scan, where they say so, write).
    CWindowRect m_rectWindow;             // outer rectangle, screen pixels
    CBrowserWnd* m_pBrowserWnd = nullptr; // meaningful while m_bBrowserOpen is on
    std::int16_t m_bStatusBlink = 0;      // which busy text the next tick shows
    std::int16_t m_bBrowserEnabled = 1;   // View > EMail Browser enabled
    std::int16_t m_bIncludeArchives = 0;  // Options > Include Archives
    std::int16_t m_bBrowserOpen = 0;      // the browser window exists
    std::string m_strCompuserveDir;
    std::string m_strFileCabinetDir;
    std::string m_strArchiveDir;
    std::string m_strWorkingDir; // at construction; the settings file lives there
    std::string m_strEarliestDate;
    std::string m_strSearch; // message content search text; empty: no search
    std::string m_strIniPath;
    CStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;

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

    // Busy indication around long work: Start runs the timer IDT_BUSY_BLINK
    // every 250 ms on the frame; Stop ends it and shows "Ready".
    void StartBusyIndication();
    void StopBusyIndication();
    [[nodiscard]] bool IsBusyIndicationRunning() const { return m_busyTimer.isActive(); }

    // A timer tick: IDT_BUSY_BLINK alternates the busy text and the empty
    // text; a tick of any other id changes nothing.
    void OnTimer(int nIDEvent);

    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    // The Options commands. The three dialogs store their text in the
    // members, write the stored settings at once (a failed write is told the
    // user once, and the values in memory apply all the same) and rebuild an
    // open browser; Cancel changes nothing.
    void OnOptionsConfigure();
    void OnOptionsEarliestDate();
    void OnOptionsSearch();
    void OnOptionsIncludeArchives();

    // View > EMail Browser: brings the open browser to the front, or scans
    // the mail store and opens the browser on it.
    void OnViewBrowser();
    // Rebuilds the open browser from a new scan with the current settings:
    // every line, entry and mark of the old one goes.
    void RefreshBrowser();

    // The browser's host.
    [[nodiscard]] CScanSettings ScanSettings() const override;
    void ScanFinished(const CScanReport& report) override;
    [[nodiscard]] IPump& Pump() override;
    void SetStatusText(const QString& text) override;
    [[nodiscard]] QMdiArea& ViewerArea() override { return *m_mdiArea; }
    void ShowMessage(const QString& text) override;
    [[nodiscard]] bool Ask(const QString& question) override;
    [[nodiscard]] std::string ArchiveDir() const override { return m_strArchiveDir; }
    [[nodiscard]] IFileSystem& FileSystem() override;
    // Gives Delete and Archive another file system (borrowed; tests: one
    // that fails a step); null brings the real one back.
    void SetFileSystem(IFileSystem* fileSystem) { m_pFileSystem = fileSystem; }
    void BeginWork() override;
    void EndWork() override;
    [[nodiscard]] bool IsWorkRunning() const override { return m_nWork > 0; }
    void AfterWork(std::function<void()> action) override;
    void OnBrowserClosed() override;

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
    void placeWindow(const CWindowRect& rect);
    void fitPendingOuterSize();
    // Resizes the window so that, with the frame's margins, it is outer.
    void resizeToOuter(const QSize& outer, const QMargins& margins);
    // The children that Cascade and Tile arrange: shown and not minimised,
    // the active one first, then by how recently they were active; a
    // maximised one is restored first.
    [[nodiscard]] QList<QMdiSubWindow*> arrangeableChildren() const;
    [[nodiscard]] QRect arrangeArea() const;
    void tileChildren(TileDirection direction);

    void OnCommand(CommandId id);
    void OnEditCopy();
    void OnUpdateEditCopy(QAction* action) const;
    void OnUpdateViewBrowser(QAction* action) const;
    void OnUpdateOptions() const;
    void OnUpdateOptionsIncludeArchives(QAction* action) const;

    QAction* addCommand(CommandId id, const char* text, const char* prompt);

    // Tells the user when this write of the settings file failed, unless
    // an earlier failure was told and no write succeeded since.
    void reportSettingsWrite(const CProfileWrite& write);

    QMdiArea* m_mdiArea = nullptr;
    QMenu* m_windowMenu = nullptr;
    QHash<int, QAction*> m_commands;
    QTimer m_busyTimer;
    CSkippedFilesNotice* m_pSkippedNotice = nullptr;
    int m_nWork = 0; // depth of the long work running now
    std::vector<std::function<void()>> m_afterWork;
    bool m_bCloseDeferred = false; // a close came while work ran
    // The outer size still to be reached once the window manager has framed
    // the window, when its frame was not known at placement.
    std::optional<QSize> m_pendingOuterSize;
    bool m_bShowMaximised = false; // "MainFrameWindowMax" was "1"
    CSettingsWriteReport m_settingsWriteReport;
    CPosixFileSystem m_posixFileSystem;
    IFileSystem* m_pFileSystem = nullptr; // null: m_posixFileSystem
};
