// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <cstddef>
#include <string>

// How far an export has come.
struct CExportProgress {
    std::size_t m_nExported = 0; // messages written
    std::size_t m_nSkipped = 0;  // message files that could not be read
    std::size_t m_nFound = 0;    // message files the scan handed on so far
    bool m_bScanOver = false;    // found is the whole count
};

// Told what an export does while it runs (RunExport), on the thread that
// runs it; CancelRequested is also asked on other threads. What the scan
// found comes in one order, whenever the scan gets there: first each
// directory it could not list, then each folder it passed over, then where
// a target that is a link leads, then each file skipped; so the run holds
// the files back until its scan is over.
class IExportObserver {
public:
    virtual ~IExportObserver() = default;
    // A directory the scan could not list, in the order the exporter names
    // them (UnreadableInNamedOrder). When it is the File Cabinet directory,
    // it is the last thing told: the run ends with nothing left.
    virtual void OnUnreadableDirectory(const CUnreadableDirectory& directory) = 0;
    // A folder the scan found and did not read (a hidden one, a link that
    // loops), in scan order.
    virtual void OnPassedOver(const CPassedOverFolder& folder) = 0;
    // The target is a link that is followed: "OUT is a link to TARGET".
    // Passed over where the target is shown as the user chose it.
    virtual void OnTargetNote(const std::string& /*note*/) {}
    // A message file not exported, with why, in scan order.
    virtual void OnSkipped(const std::string& path, const std::string& reason) = 0;
    // After every batch of messages written.
    virtual void OnProgress(const CExportProgress& progress) = 0;
    // Whether the run is to end now, leaving nothing of its output. Asked
    // between messages; must be safe to call from any thread.
    [[nodiscard]] virtual bool CancelRequested() const { return false; }
};
