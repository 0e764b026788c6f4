// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BrowserHost.h"
#include "PosixFileSystem.h"

#include <memory>

class CBrowserWnd;
class CEventPump;
class CKeyboardReturn;
class CMainFrame;
class CWorkGuard;

// The main frame's side of the one browser window: opens it (View > EMail
// Browser) and rebuilds it, and answers what the browser asks of its host.
// While long work runs on the browser's entries and lines, the frame's
// commands that would touch them wait, the browser is disabled, and what was
// put off runs right after the work.
class CFrameBrowserHost final : public IBrowserHost {
public:
    // All three must outlive the host.
    CFrameBrowserHost(CMainFrame& frame, CWorkGuard& work, CEventPump& pump);
    ~CFrameBrowserHost() override;

    // Brings the open browser to the front, or scans the mail store and
    // opens the browser on it.
    void OpenBrowser();
    // Rebuilds the open browser from a new scan with the current settings,
    // keeping what it shows of what is still listed.
    void RefreshBrowser();
    // The browser window while it is open, or null.
    [[nodiscard]] CBrowserWnd* Browser() const { return m_pBrowserWnd; }

    // Gives Delete and Archive another file system (borrowed; tests: one
    // that fails a step); null brings the real one back.
    void SetFileSystem(IFileSystem* fileSystem) { m_pFileSystem = fileSystem; }

    [[nodiscard]] CScanSettings ScanSettings() const override;
    void ScanFinished(const CScanReport& report, const CSkippedPane& pane) override;
    void SetStatusText(const QString& text) override;
    void SetIdleText(const std::string& text) override;
    void ShowIdleText() override;
    void StartBlink() override;
    void StopBlink() override;
    [[nodiscard]] QMdiArea& ViewerArea() override;
    void ShowMessage(const QString& text) override;
    [[nodiscard]] bool Ask(const QString& question) override;
    [[nodiscard]] std::string ArchiveDir() const override;
    [[nodiscard]] IFileSystem& FileSystem() override;
    void BeginWork() override;
    void EndWork() override;
    [[nodiscard]] bool IsWorkRunning() const override;
    void AfterWork(std::function<void()> action) override;
    void OnBrowserClosed() override;

private:
    [[nodiscard]] bool IsBrowserOpen() const;

    CMainFrame& m_frame;
    CWorkGuard& m_work;
    CEventPump& m_pump;
    // The browser window while the frame's flags say it is open, else null.
    CBrowserWnd* m_pBrowserWnd = nullptr;
    CPosixFileSystem m_posixFileSystem;
    IFileSystem* m_pFileSystem = nullptr; // null: m_posixFileSystem
    // Where the keys were as the outermost work began.
    std::unique_ptr<CKeyboardReturn> m_pKeys;
};
