// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <string>
#include <vector>

// A directory the scan would read that it cannot list: the scan itself
// passes over such a directory in silence, the exporter names it.
struct CDirectoryProblem {
    std::string m_strPath;
    std::string m_strReason; // the system's word for it: "No such file or directory"
    bool m_bIsRoot = false;  // the File Cabinet directory itself: nothing can be read
};

// Lists the File Cabinet directory, the archive directory when it is
// switched on, and every store folder found under the File Cabinet
// directory (the baskets, the cabinet and its folders; hidden names left out
// as the scan leaves them), and answers those that cannot be listed.
[[nodiscard]] std::vector<CDirectoryProblem> FindDirectoryProblems(const CScanSettings& settings);
