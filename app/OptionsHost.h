// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the Options commands need of the window that runs them.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;

    // A message box with this text (in the local encoding).
    virtual void TellUser(const std::string& text) = 0;
    // A setting that the commands show (the archive switch's check mark)
    // has changed.
    virtual void SettingsChanged() = 0;
    // Rebuilds the open browser from a new scan with the settings as they
    // stand.
    virtual void RefreshBrowser() = 0;

protected:
    IOptionsHost() = default;
    IOptionsHost(const IOptionsHost&) = default;
    IOptionsHost& operator=(const IOptionsHost&) = default;
};
