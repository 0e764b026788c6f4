// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A message file that cannot be opened or read whole: the text names the file
// and says what was missing, so that it can be shown to the user as it is.
class CMessageFileError : public std::runtime_error {
public:
    CMessageFileError(const std::string& path, const std::string& what)
        : std::runtime_error(path + ": " + what), m_strPath(path), m_strReason(what) {}

    [[nodiscard]] const std::string& Path() const { return m_strPath; }
    // What was wrong, without the path: for a line that shows the path apart.
    [[nodiscard]] const std::string& Reason() const { return m_strReason; }

private:
    std::string m_strPath;
    std::string m_strReason;
};
