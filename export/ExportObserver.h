// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <cstddef>
#include <optional>
#include <string>

// How far an export has come. Every message file the scan lists ends up
// exported, skipped or left out by a filter; once the store is listed whole
// their sum climbs to the total and never past it.
struct CExportProgress {
    std::size_t m_nExported = 0; // messages written
    std::size_t m_nSkipped = 0;  // message files that could not be read
    std::size_t m_nLeftOut = 0;  // message files the filters left out so far
    std::size_t m_nRead = 0;     // message files the scan has taken in so far
    // The message files of the store in all, once its last directory is
    // listed; none before, since a total still growing would be no total.
    std::optional<std::size_t> m_total;

    [[nodiscard]] std::size_t Done() const { return m_nExported + m_nSkipped + m_nLeftOut; }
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
