// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileFile.h"

#include <optional>
#include <string>

// Tells the user once that the settings file cannot be written: the first
// write that fails is reported; the writes that fail after it (the other
// keys of the same command, later commands, the close) say nothing more
// until a write succeeds again. The program goes on with the values it
// holds in memory either way.
class CSettingsWriteReport {
public:
    // The message to show after this write, or nothing.
    [[nodiscard]] std::optional<std::string> After(const CProfileWrite& write,
                                                   const std::string& path);
    // The message to show after the settings were read at start
    // (CStoredSettings::m_nReadError), or nothing. A file that cannot be read is
    // not written either, so the writes that then fail say nothing more until
    // one succeeds.
    [[nodiscard]] std::optional<std::string> AfterRead(int readError, const std::string& path);

private:
    bool m_bReported = false;
};

// The message for a settings file that could not be written; its path is
// shown isolated (ShownAsIs).
[[nodiscard]] std::string SettingsWriteFailureText(const std::string& path, int error);

// The message for a settings file that could not be read.
[[nodiscard]] std::string SettingsReadFailureText(const std::string& path, int error);

// Why the settings file could not be read or written, in words: the
// system's reason (strerror) or the program's own.
[[nodiscard]] std::string SettingsFailureReason(int error);
