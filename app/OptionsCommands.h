// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OptionsFlow.h"
#include "OptionsHost.h"

class CAppSettings;
class CFrameFlags;
class CMainFrame;
class CWorkGuard;

// The main frame's Options commands: each dialog shows the current setting,
// and on OK the options flow (COptionsFlow) stores the new one, writes it
// when it outlives the run and rebuilds an open browser; Cancel changes
// nothing.
class COptionsCommands final : private IOptionsHost {
public:
    // All four must outlive the commands.
    COptionsCommands(CMainFrame& frame, CAppSettings& settings, const CFrameFlags& flags,
                     const CWorkGuard& work);

    // Start-up: tells the user when the settings file could not be read.
    void ReportSettingsRead() { m_flow.ReportSettingsRead(); }

    void OnOptionsConfigure();
    void OnOptionsEarliestDate();
    void OnOptionsSearch();
    void OnOptionsIncludeArchives();

private:
    void TellUser(const std::string& text) override;
    void SettingsChanged() override;
    void RefreshBrowser() override;

    CMainFrame& m_frame;
    CAppSettings& m_settings;
    COptionsFlow m_flow;
};
