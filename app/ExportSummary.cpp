// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportSummary.h"

#include "CountText.h"
#include "ExportTexts.h"
#include "Win1252.h"

#include <filesystem>

std::string ProgressText(const CExportProgress& progress) {
    const std::string exported =
        ", " + CountedText(progress.m_nExported, "message", "messages") + EXPORT_EXPORTED;
    if (!progress.m_total)
        return EXPORT_READING + CountedText(progress.m_nRead, "file", "files") + exported;
    return GroupedCount(progress.Done()) + " of " +
           CountedText(*progress.m_total, "file", "files") + exported;
}

namespace {

// How a run that is not whole ended, and what it left.
std::string NotWholeHeadline(const CExportOutcome& outcome) {
    const std::string ended = outcome.m_bCancelled ? std::string(EXPORT_CANCELLED)
                                                   : EXPORT_FAILED + outcome.m_strFailure + ".";
    return ended + (outcome.m_left.empty() ? EXPORT_TAKEN_BACK : EXPORT_NOT_TAKEN_BACK);
}

// "2,436 older than 1/1/99 (...), 2 in the archive (...)": each group the
// filters left out, with where to take it in.
std::string LeftOutGroups(const CLeftOutCounts& counts, const CScanSettings& settings) {
    std::string groups;
    const auto add = [&](std::size_t count, const std::string& what) {
        if (count > 0)
            groups += (groups.empty() ? "" : ", ") + GroupedCount(count) + what;
    };
    add(counts.m_nDate,
        EXPORT_LEFT_OUT_DATE + settings.m_strEarliestDate + EXPORT_LEFT_OUT_DATE_HINT);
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
    headline += leftOut ? EXPORT_LEFT_OUT + LeftOutGroups(outcome.m_leftOut, settings) + "; "
                        : std::string(", ");
    headline += CountedText(outcome.m_skipped.size(), "file", "files") + " skipped";
    if (!outcome.m_passedOver.empty())
        headline += ", " + CountedText(outcome.m_passedOver.size(), "folder", "folders") + " " +
                    EXPORT_PASSED_OVER;
    return headline + "." + (leftOut ? EXPORT_LEFT_OUT_WHOLE : "");
}

} // namespace

CExportSummary SummariseExport(const CExportOutcome& outcome, const CScanSettings& settings,
                               const std::string& target, bool oneFile) {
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
    summary.m_strHeadline = WholeHeadline(outcome, settings);
    summary.m_strTarget = target;
    const std::filesystem::path path(target);
    summary.m_strFolder = oneFile ? path.parent_path().string() : target;
    if (summary.m_strFolder.empty())
        summary.m_strFolder = ".";
    return summary;
}
