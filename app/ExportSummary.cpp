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

// "5 messages uploaded, 0 already there, 2 files skipped, 1 refused by the
// server, 2 folders passed over"; the refused are told as skipped too.
std::string UploadCounts(const CExportOutcome& outcome, const CUploadCounts& counts) {
    const std::size_t skipped = outcome.m_skipped.size() - counts.m_nRefused;
    std::string text = CountedText(counts.m_nUploaded, "message", "messages") + " uploaded, " +
                       GroupedCount(counts.m_nAlreadyThere) + " already there, " +
                       CountedText(skipped, "file", "files") + " skipped";
    if (counts.m_nRefused > 0)
        text += ", " + GroupedCount(counts.m_nRefused) + " " + UPLOAD_REFUSED;
    if (!outcome.m_passedOver.empty())
        text += ", " + CountedText(outcome.m_passedOver.size(), "folder", "folders") + " " +
                EXPORT_PASSED_OVER;
    return text;
}

// Whether a run that stopped left nothing on the server: it never got in,
// or failed before a message reached the server.
bool NothingUploaded(const CExportOutcome& outcome, const CUploadOutcome& upload) {
    const CUploadCounts& counts = upload.m_counts;
    return !upload.m_bConnected || (!outcome.m_bCancelled && counts.m_nUploaded == 0 &&
                                    counts.m_nAlreadyThere == 0 && counts.m_nRefused == 0);
}

std::string StoppedUploadHeadline(const CExportOutcome& outcome, const CUploadOutcome& upload) {
    if (NothingUploaded(outcome, upload))
        return UPLOAD_FAILED + outcome.m_strFailure + "." + UPLOAD_NOTHING;
    const std::string ended = outcome.m_bCancelled ? std::string(UPLOAD_STOPPED)
                                                   : UPLOAD_FAILED + outcome.m_strFailure + ". ";
    const std::string missing = upload.m_nMissing ? GroupedCount(*upload.m_nMissing) : "the rest";
    return ended + UploadCounts(outcome, upload.m_counts) + "; " + missing + " still missing. " +
           UPLOAD_NOT_TAKEN_BACK;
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

CExportSummary SummariseUpload(const CExportOutcome& outcome, const CUploadOutcome& upload,
                               const std::string& url) {
    CExportSummary summary = SummariseExport(outcome, url, false);
    summary.m_strFolder.clear();
    if (outcome.m_bCancelled || !outcome.m_strFailure.empty()) {
        summary.m_strHeadline = StoppedUploadHeadline(outcome, upload);
        if (!NothingUploaded(outcome, upload))
            summary.m_strTarget = url;
        return summary;
    }
    summary.m_strHeadline = UploadCounts(outcome, upload.m_counts) + ".";
    return summary;
}
