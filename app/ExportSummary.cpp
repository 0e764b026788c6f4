// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSummary.h"

#include "CountText.h"
#include "ExportTexts.h"
#include "Win1252.h"

#include <filesystem>

// Turns the numbers and reasons of a run into the English lines the dialog shows, keeping no state
// of its own. ProgressText serves a run that still goes, the two Summarise functions one that has
// ended. SummariseExport gathers the details first, then takes its headline from NotWholeHeadline
// or WholeHeadline. SummariseUpload starts from that summary, keeps its details and puts its own
// headline over it, as an upload that stopped leaves its messages on the server.
std::string ProgressText(const CExportProgress& progress, bool upload) {
    const std::string exported = ", " + CountedText(progress.m_nExported, "message", "messages") +
                                 (upload ? UPLOAD_UPLOADED : EXPORT_EXPORTED);
    // Without a total there is nothing to measure against, so the files read so far are told
    // alone.
    if (!progress.m_total)
        return EXPORT_READING + CountedText(progress.m_nRead, "file", "files") + exported;
    return GroupedCount(progress.Done()) + " of " +
           CountedText(*progress.m_total, "file", "files") + exported;
}

namespace {

// How a run that is not whole ended, and what it left.
std::string NotWholeHeadline(const CExportOutcome& outcome) {
    // A cancel goes before a failure: with both set, the failure's reason is not told here.
    const std::string ended = outcome.m_bCancelled ? std::string(EXPORT_CANCELLED)
                                                   : EXPORT_FAILED + outcome.m_strFailure + ".";
    return ended + (outcome.m_left.empty() ? EXPORT_TAKEN_BACK : EXPORT_NOT_TAKEN_BACK);
}

// "2,436 older than 1/1/99 (...), 2 in the archive (...)": each group the
// filters left out, with where to take it in.
std::string LeftOutGroups(const CLeftOutCounts& counts, const CScanSettings& settings) {
    std::string groups;
    // A group of 0 adds nothing, not even its comma: with 5 by date, 0 by search and 2 in the
    // archive, the text has two groups and one ", " between them.
    const auto add = [&](std::size_t count, const std::string& what) {
        if (count > 0)
            groups += (groups.empty() ? "" : ", ") + GroupedCount(count) + what;
    };
    add(counts.m_nDate,
        EXPORT_LEFT_OUT_DATE + settings.m_strEarliestDate + EXPORT_LEFT_OUT_DATE_HINT);
    // The inner parentheses make a std::string first; two plain character pointers could not be
    // added. The search text is converted because the headline is UTF-8.
    add(counts.m_nSearch, EXPORT_LEFT_OUT_SEARCH + ("\"" + Win1252ToUtf8(settings.m_strSearch)) +
                              "\"" + EXPORT_LEFT_OUT_SEARCH_HINT);
    add(counts.m_nArchive, EXPORT_LEFT_OUT_ARCHIVE);
    return groups;
}

// "100,000 messages exported, 3 files skipped, 2 folders passed over.", or
// with messages left out "2,577 messages exported. Left out: ...; 4 files
// skipped. The whole store ..."
std::string WholeHeadline(const CExportOutcome& outcome, const CScanSettings& settings) {
    const bool leftOut = outcome.m_leftOut.Total() > 0;
    std::string headline = CountedText(outcome.m_nExported, "message", "messages") + " exported";
    // The groups have commas between them, so "; " sets the skipped files apart from them. With
    // nothing left out a plain comma does.
    headline += leftOut ? EXPORT_LEFT_OUT + LeftOutGroups(outcome.m_leftOut, settings) + "; "
                        : std::string(", ");
    headline += CountedText(outcome.m_skipped.size(), "file", "files") + " skipped";
    if (!outcome.m_passedOver.empty())
        headline += ", " + CountedText(outcome.m_passedOver.size(), "folder", "folders") + " " +
                    EXPORT_PASSED_OVER;
    return headline + "." + (leftOut ? EXPORT_LEFT_OUT_WHOLE : "");
}

// "5 messages uploaded, 0 already there, 2 files skipped, 1 refused by the
// server, 2 folders passed over"; the refused are told as skipped too.
std::string UploadCounts(const CExportOutcome& outcome, const CUploadCounts& counts) {
    // Relies on each refused message being in m_skipped too: 3 skipped with 1 refused gives "2
    // files skipped, 1 refused". The count is unsigned and would wrap if more were refused than
    // skipped.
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
    // A cancelled upload that had connected is not counted as nothing, even with all counts at 0:
    // its headline says it was stopped and gives the counts.
    return !upload.m_bConnected || (!outcome.m_bCancelled && counts.m_nUploaded == 0 &&
                                    counts.m_nAlreadyThere == 0 && counts.m_nRefused == 0);
}

std::string StoppedUploadHeadline(const CExportOutcome& outcome, const CUploadOutcome& upload) {
    if (NothingUploaded(outcome, upload))
        return UPLOAD_FAILED + outcome.m_strFailure + "." + UPLOAD_NOTHING;
    // The space after the stop is needed here, as the counts begin without one; UPLOAD_NOTHING
    // above brings its own.
    const std::string ended = outcome.m_bCancelled ? std::string(UPLOAD_STOPPED)
                                                   : UPLOAD_FAILED + outcome.m_strFailure + ". ";
    // An unset count is not 0: it reads "the rest still missing" rather than a number.
    const std::string missing = upload.m_nMissing ? GroupedCount(*upload.m_nMissing) : "the rest";
    return ended + UploadCounts(outcome, upload.m_counts) + "; " + missing + " still missing. " +
           (upload.m_counts.m_bFolderRefused ? UPLOAD_FOLDER_REFUSED : UPLOAD_NOT_TAKEN_BACK);
}

} // namespace

CExportSummary SummariseExport(const CExportOutcome& outcome, const CScanSettings& settings,
                               const std::string& target, bool oneFile) {
    CExportSummary summary;
    // Filled before the check for a run that is not whole, since NotWholeHeadline sends the reader
    // to Details for what is left.
    summary.m_details = outcome.m_left;
    for (const CSkippedFile& skipped : outcome.m_skipped)
        summary.m_details.push_back(skipped.m_strPath + ": " + skipped.m_strReason);
    for (const CPassedOverFolder& folder : outcome.m_passedOver)
        summary.m_details.push_back(folder.m_strPath + ": " + folder.m_strReason + "; " +
                                    EXPORT_PASSED_OVER);
    if (outcome.m_bCancelled || !outcome.m_strFailure.empty()) {
        summary.m_strHeadline = NotWholeHeadline(outcome);
        // Target and folder stay empty here; SummariseUpload sets the target again where it needs
        // it.
        return summary;
    }
    summary.m_strHeadline = WholeHeadline(outcome, settings);
    summary.m_strTarget = target;
    const std::filesystem::path path(target);
    // For one file the folder is its parent: "mail/all.mbox" gives "mail", while "all.mbox" has no
    // parent and becomes "." below.
    summary.m_strFolder = oneFile ? path.parent_path().string() : target;
    if (summary.m_strFolder.empty())
        summary.m_strFolder = ".";
    return summary;
}

CExportSummary SummariseUpload(const CExportOutcome& outcome, const CUploadOutcome& upload,
                               const CScanSettings& settings, const std::string& url) {
    CExportSummary summary = SummariseExport(outcome, settings, url, false);
    // SummariseExport took the URL for a directory; it is none that a file manager could open.
    summary.m_strFolder.clear();
    if (outcome.m_bCancelled || !outcome.m_strFailure.empty()) {
        summary.m_strHeadline = StoppedUploadHeadline(outcome, upload);
        if (!NothingUploaded(outcome, upload))
            summary.m_strTarget = url;
        return summary;
    }
    summary.m_strHeadline = UploadCounts(outcome, upload.m_counts);
    // EXPORT_LEFT_OUT begins with a stop and so ends the counts itself; with nothing left out the
    // stop is added alone.
    summary.m_strHeadline += outcome.m_leftOut.Total() > 0
                                 ? EXPORT_LEFT_OUT + LeftOutGroups(outcome.m_leftOut, settings) +
                                       "." + EXPORT_LEFT_OUT_WHOLE
                                 : std::string(".");
    return summary;
}
