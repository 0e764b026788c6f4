// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The three directories of Options > Configure Directories, each as the
// settings file holds it. They are read, shown and saved together.
struct CDirectorySettings {
    std::string m_strCompuserveDir;
    std::string m_strFileCabinetDir;
    std::string m_strArchiveDir;

    bool operator==(const CDirectorySettings&) const = default;
};
