// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportJob.h"

#include <cstddef>
#include <string>
#include <vector>

// The progress line of a running export: "Reading mail: 2,030 files, 1,024
// messages exported" while the store is still being listed, then "8,192 of
// 9,217 files, 8,000 messages exported", the total final.
[[nodiscard]] std::string ProgressText(const CExportProgress& progress);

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
