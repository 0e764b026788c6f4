// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSummary.h"

#include "CountText.h"
#include "ExportTexts.h"

#include <filesystem>

std::string ProgressText(const CExportProgress& progress) {
    return GroupedCount(progress.m_nExported + progress.m_nSkipped) + " of " +
           CountedText(progress.m_nFound, "message", "messages");
}

namespace {

// How a run that is not whole ended, and what it left.
std::string NotWholeHeadline(const CExportOutcome& outcome) {
    const std::string ended = outcome.m_bCancelled ? std::string(EXPORT_CANCELLED)
                                                   : EXPORT_FAILED + outcome.m_strFailure + ".";
    return ended + (outcome.m_left.empty() ? EXPORT_TAKEN_BACK : EXPORT_NOT_TAKEN_BACK);
}

// "100,000 messages exported, 3 files skipped, 2 folders passed over."
std::string WholeHeadline(const CExportOutcome& outcome) {
    std::string headline = CountedText(outcome.m_nExported, "message", "messages") + " exported, " +
                           CountedText(outcome.m_skipped.size(), "file", "files") + " skipped";
    if (!outcome.m_passedOver.empty())
        headline += ", " + CountedText(outcome.m_passedOver.size(), "folder", "folders") + " " +
                    EXPORT_PASSED_OVER;
    return headline + ".";
}

} // namespace

CExportSummary SummariseExport(const CExportOutcome& outcome, const std::string& target,
                               bool oneFile) {
    CExportSummary summary;
    summary.m_details = outcome.m_left;
    for (const CSkippedFile& skipped : outcome.m_skipped)
        summary.m_details.push_back(skipped.m_strPath + ": " + skipped.m_strReason);
    for (const CPassedOverFolder& folder : outcome.m_passedOver)
        summary.m_details.push_back(folder.m_strPath + ": " + folder.m_strReason + "; " +
                                    EXPORT_PASSED_OVER);
    if (outcome.m_bCancelled || !outcome.m_strFailure.empty()) {
        summary.m_strHeadline = NotWholeHeadline(outcome);
        return summary;
    }
    summary.m_strHeadline = WholeHeadline(outcome);
    summary.m_strTarget = target;
    const std::filesystem::path path(target);
    summary.m_strFolder = oneFile ? path.parent_path().string() : target;
    if (summary.m_strFolder.empty())
        summary.m_strFolder = ".";
    return summary;
}
