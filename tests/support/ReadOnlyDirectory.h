// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A directory that nothing may be written into while the object lives, even
// for a test run as root: its write permission is taken away, and the
// calling thread sets aside its power to override file permissions. Both
// come back when the object goes.
class CReadOnlyDirectory {
public:
    explicit CReadOnlyDirectory(std::filesystem::path dir);
    ~CReadOnlyDirectory();
    CReadOnlyDirectory(const CReadOnlyDirectory&) = delete;
    CReadOnlyDirectory& operator=(const CReadOnlyDirectory&) = delete;

private:
    std::filesystem::path m_dir;
    bool m_bOverrideSetAside = false;
};
