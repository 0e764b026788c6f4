// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectorySettings.h"
#include "SettingsWriteReport.h"

#include <string>

class CAppSettings;
class CFrameFlags;
class CWorkGuard;
class IOptionsHost;

// What the Options commands do with a value the user has given: store it
// (a directory normalised first), write what outlives the run at once,
// tell the user of a failed write (once, until a write succeeds again; the
// value applies all the same), and rebuild an open browser. While long work
// runs the commands do nothing: the dialogs are not shown and nothing
// changes.
class COptionsFlow {
public:
    // All four are borrowed and must outlive the flow.
    COptionsFlow(CAppSettings& settings, const CFrameFlags& flags, const CWorkGuard& work,
                 IOptionsHost& host);

    // Start-up: tells the user once when the settings file could not be
    // read; the writes that then fail say nothing more until one succeeds.
    void ReportSettingsRead();

    // Whether an Options command may run now.
    [[nodiscard]] bool MayRun() const;

    // Options > Configure Directories, after OK: the three texts as typed.
    void ApplyDirectories(const CDirectorySettings& typed);
    // Options > Set Earliest Date, after OK: the dialog's text, unchanged.
    void ApplyEarliestDate(const std::string& date);
    // Options > Search for String, after OK: kept for this run only.
    void ApplySearch(const std::string& text);
    // Options > Include Archives: toggles the switch, never written.
    void ToggleIncludeArchives();

private:
    void Report(const CProfileWrite& write);
    void RefreshOpenBrowser();

    CAppSettings& m_settings;
    const CFrameFlags& m_flags;
    const CWorkGuard& m_work;
    IOptionsHost& m_host;
    CSettingsWriteReport m_writeReport;
};
