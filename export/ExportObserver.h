// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// How far an export has come.
struct CExportProgress {
    std::size_t m_nExported = 0; // messages written
    std::size_t m_nSkipped = 0;  // message files that could not be read
    std::size_t m_nFound = 0;    // message files the scan handed on so far
    bool m_bScanOver = false;    // found is the whole count
};

// Told what an export does while it runs (ExportStore), on the thread that
// runs it; CancelRequested is also asked on the scan's thread.
class IExportObserver {
public:
    virtual ~IExportObserver() = default;
    // A message file not exported, with why, in scan order.
    virtual void OnSkipped(const std::string& path, const std::string& reason) = 0;
    // After every batch of messages written.
    virtual void OnProgress(const CExportProgress& progress) = 0;
    // Whether the run is to end now, leaving nothing of its output. Asked
    // between messages; must be safe to call from any thread.
    [[nodiscard]] virtual bool CancelRequested() const { return false; }
};
