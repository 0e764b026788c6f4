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
    for (const CSkippedFile& skipped : outcome.m_skipped)
        summary.m_details.push_back(skipped.m_strPath + ": " + skipped.m_strReason);
    for (const CPassedOverFolder& folder : outcome.m_passedOver)
        summary.m_details.push_back(folder.m_strPath + ": " + folder.m_strReason + "; " +
                                    EXPORT_PASSED_OVER);
    if (outcome.m_bCancelled) {
        summary.m_strHeadline = EXPORT_CANCELLED;
        return summary;
    }
    if (!outcome.m_strFailure.empty()) {
        summary.m_strHeadline = EXPORT_FAILED + outcome.m_strFailure;
        return summary;
    }
    summary.m_strHeadline = CountedText(outcome.m_nExported, "message", "messages") +
                            " exported, " + CountedText(outcome.m_skipped.size(), "file", "files") +
                            " skipped";
    if (!outcome.m_passedOver.empty())
        summary.m_strHeadline += ", " +
                                 CountedText(outcome.m_passedOver.size(), "folder", "folders") +
                                 " " + EXPORT_PASSED_OVER;
    summary.m_strHeadline += ".";
    summary.m_strTarget = target;
    const std::filesystem::path path(target);
    summary.m_strFolder = oneFile ? path.parent_path().string() : target;
    if (summary.m_strFolder.empty())
        summary.m_strFolder = ".";
    return summary;
}
