// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportObserver.h"
#include "ExportPlan.h"
#include "LeftOutCounts.h"
#include "MessageWriter.h"
#include "OutputTarget.h"
#include "Scan.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a run ended.
// A run that does not end Exported leaves the target as it was before, but
// for what its result's m_left names.
enum class EExportEnd {
    Exported,        // every message the scan kept was written, but those skipped
    Cancelled,       // the observer asked for the end; nothing of the output is left
    Refused,         // the target check found the target exists or is refused
    StoreUnreadable, // the File Cabinet directory cannot be listed; nothing is left
    Failed,          // the output could not be written; nothing of it is left
};

// What a run did.
struct CExportResult {
    EExportEnd m_end = EExportEnd::Exported;
    std::size_t m_nExported = 0;
    std::size_t m_nSkipped = 0;    // message files that could not be read
    std::size_t m_nUnreadable = 0; // directories the scan could not list
    std::size_t m_nPassedOver = 0; // folders the scan found and did not read
    CLeftOutCounts m_leftOut;      // of a run whose scan was over
    // Refused: the target check's reason; Failed: what could not be written.
    std::string m_strFailure;
    // What the run could not take back (a run that did not finish), or
    // could not clear away (one that did), one line each: "PATH ...: why".
    std::vector<std::string> m_left;
};

// RunExport: the one export run of the command line and the export dialog.
// Looks at the target once (CheckTarget); when it is ready, scans the store
// on a thread of its own and exports the messages the scan keeps while it
// goes on: each is read again as the viewer reads it (header and details),
// formatted and shaped for the format's writer on several threads side by
// side, as many as QUORVINE_SCAN_THREADS says when it says so, and written
// in scan order into the folder the scan found it in; then the writer is
// finished. The archive's files are counted as left out while Include
// Archives is off (the plan's settings need not ask for it). A file the scan skips, or that cannot
// be read again, is told to the observer with its reason and skipped. When the observer asks for
// the end, or the output cannot be written, the scan stops and the writer abandons what it wrote,
// putting back what it replaced. Nothing goes to standard output before the scan is over: what is
// written there cannot be taken back if the File Cabinet directory turns out not to be listable.
[[nodiscard]] CExportResult RunExport(const CExportPlan& plan, IExportObserver& observer);

// Makes the run's writer, on the run's thread once the scan has begun;
// throws CExportError when it cannot.
using CWriterMaker = std::function<std::unique_ptr<IMessageWriter>()>;

// The run past its target check, on the target it found ready, with the
// writer makeWriter makes.
[[nodiscard]] CExportResult ExportStore(const CExportPlan& plan, const COutputTarget& target,
                                        const CWriterMaker& makeWriter, IExportObserver& observer);

// The directories a scan could not list, in the order the exporter names
// them: the archive directory, the File Cabinet directory, then the store's
// folders in byte order of their paths (the order of the File Cabinet
// directory's names, whatever the case of its fixed folders).
[[nodiscard]] std::vector<CUnreadableDirectory>
UnreadableInNamedOrder(std::vector<CUnreadableDirectory> unreadable);
