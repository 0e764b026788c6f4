// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageHeader.h"

#include <memory>
#include <string>
#include <vector>

// A listed message: its header and the path of its file as the scan built it.
class CMessageEntry {
public:
    std::unique_ptr<CMessageHeader> m_pHeader;
    std::string m_strPath;
};

// The browser's entry list, in scan order. It owns the entries; every other
// reference to an entry (marks, list lines) is borrowed.
using CEntryList = std::vector<std::unique_ptr<CMessageEntry>>;
