// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <cstddef>
#include <string>
#include <vector>

// What the status bar's skipped-files pane says of the scan the list came
// from: the directories it could not list and the message files it skipped,
// counted ("1 directory not read, 3 files skipped"), and each named with its
// reason in the details (the pane's tooltip), so that a store that is partly
// unreadable never costs the user the mail that could be read, nor a
// message box per file. Both texts are UTF-8, paths isolated (ShownAsIs);
// an empty text hides the pane.
struct CSkippedPane {
    std::string m_strText;
    std::string m_strDetails;

    [[nodiscard]] bool operator==(const CSkippedPane&) const = default;
};

// How many directories and files the details name each; the rest are
// counted.
inline constexpr std::size_t PANE_LISTED_DIRECTORIES = 10;
inline constexpr std::size_t PANE_LISTED_FILES = 20;

[[nodiscard]] CSkippedPane SkippedPaneOf(const std::vector<CUnreadableDirectory>& unreadable,
                                         const std::vector<CSkippedFile>& skipped);
