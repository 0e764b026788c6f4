// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportJob.h"

#include <cstddef>
#include <string>
#include <vector>

// The progress line of a running export: "12,345 of 100,000 messages"; the
// second count grows while the scan still finds files.
[[nodiscard]] std::string ProgressText(const CExportProgress& progress);

// What the dialog says once a run is over.
struct CExportSummary {
    // "100,000 messages exported, 3 files skipped.", and ", 2 folders passed
    // over" before the stop when the scan passed over any; of a run that
    // is not whole, how it ended and what it left.
    std::string m_strHeadline;
    // First what the run left that it should not have (CExportOutcome's
    // m_left), then one line per file skipped ("PATH: reason"), then one
    // per folder passed over ("PATH: a hidden folder; passed over").
    std::vector<std::string> m_details;
    std::string m_strTarget; // where the export went; empty when nothing is left
    std::string m_strFolder; // the directory to open in the file manager
};

// The summary of a finished run into target (a file for one mbox).
[[nodiscard]] CExportSummary SummariseExport(const CExportOutcome& outcome,
                                             const std::string& target, bool oneFile);

// The summary of a finished upload (its outcome and what it counted) into the
// account shown as url: "5 messages uploaded, 0 already there, 2 files
// skipped, 1 refused by the server."; of one that stopped, why, the same
// counts, how many are still missing, and that what reached the server
// stays there and uploading again finishes the job; "Nothing was
// uploaded." when it failed before a message reached the server. The details list the messages refused
// with the server's reason among the files skipped; there is no folder to
// open.
[[nodiscard]] CExportSummary SummariseUpload(const CExportOutcome& outcome,
                                             const CUploadOutcome& upload, const std::string& url);
