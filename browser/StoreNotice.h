// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <optional>
#include <string>

// What the browser must say after a scan instead of showing a plain list: a
// short word for the status bar and the whole text for the list area.
struct CStoreNotice {
    std::string m_strStatus;
    std::string m_strText;
};

// The notice a scan calls for, if any. A stopped scan is said first (what
// it found is not the whole store); then every directory that could not be
// listed, with the system's reason; then a store that holds no message
// file at all. firstBuild tells a stopped first scan (the list stays empty)
// from a stopped rebuild (the list stays as it was). Paths and reasons are
// given as the system gives them.
[[nodiscard]] std::optional<CStoreNotice>
StoreNoticeAfter(const CScanReport& report, const CScanSettings& settings, bool firstBuild);
