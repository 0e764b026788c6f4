// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniText.h"
#include "TestFiles.h"

#include <string>

// A working directory with its settings file, as the application state
// finds it at start.
class CSettingsDir {
public:
    [[nodiscard]] std::string Path() const { return m_dir.Path().string(); }
    [[nodiscard]] std::string IniPath() const { return (m_dir.Path() / "QUORVINE.INI").string(); }

    void WriteIni(const std::string& text) const { (void)m_dir.Write("QUORVINE.INI", text); }
    [[nodiscard]] std::string ReadIni() const { return ReadIniText(IniPath()); }

private:
    CTempDir m_dir;
};
