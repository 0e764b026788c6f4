// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportJob.h"

#include <cstddef>
#include <string>
#include <vector>

// The progress line of a running export: "Reading mail: 2,030 files, 1,024
// messages exported" while the store is still being listed, then "8,192 of
// 9,217 files, 8,000 messages exported", the total final; of an upload,
// "messages uploaded".
[[nodiscard]] std::string ProgressText(const CExportProgress& progress, bool upload = false);

// What the dialog says once a run is over.
struct CExportSummary {
    // "100,000 messages exported, 3 files skipped.", and ", 2 folders passed
    // over" before the stop when the scan passed over any; with messages
    // the filters left out, "2,577 messages exported. Left out: 2,436 older
    // than 1/1/99 (...), 2 in the archive (...); 4 files skipped." and how
    // to take them all in; of a run that is not whole, how it ended and
    // what it left.
    std::string m_strHeadline;
    // First what the run left that it should not have (CExportOutcome's
    // m_left), then one line per file skipped ("PATH: reason"), then one
    // per folder passed over ("PATH: a hidden folder; passed over").
    std::vector<std::string> m_details;
    std::string m_strTarget; // where the export went; empty when nothing is left
    std::string m_strFolder; // the directory to open in the file manager
};

// The summary of a finished run into target (a file for one mbox), which
// scanned with settings (the earliest date and search text it names).
[[nodiscard]] CExportSummary SummariseExport(const CExportOutcome& outcome,
                                             const CScanSettings& settings,
                                             const std::string& target, bool oneFile);

// The summary of a finished upload (its outcome and what it counted) into the
// account shown as url, which scanned with settings: "5 messages uploaded, 0
// already there, 2 files skipped, 1 refused by the server.", followed by
// what the filters left out as an export says it; of one that stopped,
// why, the same counts, how many are still missing, and that what reached
// the server stays there and uploading again finishes the job; "Nothing
// was uploaded." when it failed before a message reached the server. The
// details list the messages refused with the server's reason among the
// files skipped; there is no folder to open.
[[nodiscard]] CExportSummary SummariseUpload(const CExportOutcome& outcome,
                                             const CUploadOutcome& upload,
                                             const CScanSettings& settings, const std::string& url);
