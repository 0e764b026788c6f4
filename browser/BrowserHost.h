// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"
#include "Scan.h"
#include "SkippedPane.h"

#include <QString>
#include <functional>
#include <string>

class QMdiArea;

// What the browser window needs of the main frame that holds it.
class IBrowserHost {
public:
    virtual ~IBrowserHost() = default;

    // The settings the next scan reads.
    [[nodiscard]] virtual CScanSettings ScanSettings() const = 0;
    // A scan is done: the search text it leaves for the settings (in
    // capitals once used), and the skipped-files pane of the listed mail.
    virtual void ScanFinished(const CScanReport& report, const CSkippedPane& pane) = 0;

    virtual void SetStatusText(const QString& text) = 0;
    // The text the status bar shows when no work runs: "Ready", or the
    // browser's word on a store it listed nothing of or a stopped refresh
    // (in the local encoding).
    virtual void SetIdleText(const std::string& text) = 0;
    // The status bar shows the idle text again.
    virtual void ShowIdleText() = 0;
    // The program's one busy blink in the status bar, around the browser's
    // own work.
    virtual void StartBlink() = 0;
    virtual void StopBlink() = 0;
    // The client area the viewers open in.
    [[nodiscard]] virtual QMdiArea& ViewerArea() = 0;
    // A message box for a failure the user must learn of.
    virtual void ShowMessage(const QString& text) = 0;
    // A Yes/No question, Yes the default; true when the answer is Yes.
    [[nodiscard]] virtual bool Ask(const QString& question) = 0;

    // Where Archive moves the message files.
    [[nodiscard]] virtual std::string ArchiveDir() const = 0;
    // The file system Delete and Archive change the mail store through.
    [[nodiscard]] virtual IFileSystem& FileSystem() = 0;

    // Long work on the browser's entries and lines: between these two
    // nothing may run on them. The host holds back its own commands
    // meanwhile and carries out what was put off right after the work.
    virtual void BeginWork() = 0;
    virtual void EndWork() = 0;
    [[nodiscard]] virtual bool IsWorkRunning() const = 0;
    // Runs action as soon as no work runs.
    virtual void AfterWork(std::function<void()> action) = 0;

    // The browser window is closing.
    virtual void OnBrowserClosed() = 0;
};
