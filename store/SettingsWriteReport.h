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

private:
    bool m_bReported = false;
};

// The message for a settings file that could not be written.
[[nodiscard]] std::string SettingsWriteFailureText(const std::string& path, int error);
