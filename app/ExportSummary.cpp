// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSummary.h"

#include "CountText.h"
#include "ExportTexts.h"

#include <filesystem>

std::string ProgressText(const CExportProgress& progress) {
    return GroupedCount(progress.m_nExported + progress.m_nSkipped) + " of " +
           CountedText(progress.m_nFound, "message", "messages");
}

CExportSummary SummariseExport(const CExportOutcome& outcome, const std::string& target,
                               bool oneFile) {
    CExportSummary summary;
    summary.m_details = outcome.m_left;
    for (const CSkippedFile& skipped : outcome.m_skipped)
        summary.m_details.push_back(skipped.m_strPath + ": " + skipped.m_strReason);
    if (outcome.m_bCancelled || !outcome.m_strFailure.empty()) {
        summary.m_strHeadline =
            (outcome.m_bCancelled ? std::string(EXPORT_CANCELLED)
                                  : EXPORT_FAILED + outcome.m_strFailure + ".") +
            (outcome.m_left.empty() ? EXPORT_TAKEN_BACK : EXPORT_NOT_TAKEN_BACK);
        return summary;
    }
    summary.m_strHeadline = CountedText(outcome.m_nExported, "message", "messages") +
                            " exported, " + CountedText(outcome.m_skipped.size(), "file", "files") +
                            " skipped.";
    summary.m_strTarget = target;
    const std::filesystem::path path(target);
    summary.m_strFolder = oneFile ? path.parent_path().string() : target;
    if (summary.m_strFolder.empty())
        summary.m_strFolder = ".";
    return summary;
}
