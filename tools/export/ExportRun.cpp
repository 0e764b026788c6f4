/*
 * Turns a finished scan into an export. The files the scan skipped are reported first, then each
 * entry is read again from its path, formatted and handed to the writer in list order. One
 * formatter serves the whole run, as it keeps the Message-IDs unique. A message that cannot be
 * read costs only itself, while an exception not caught in the loop ends the run before Finish.
 */
#include "ExportRun.h"

#include "MailFormatter.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"

#include <new>

namespace {

// The progress line is written again after this many messages.
constexpr std::size_t kProgressEvery = 500;

void ReportSkipped(std::ostream& err, const std::string& path, const std::string& reason) {
    err << "quorvine-export: " << path << ": " << reason << "; skipped\n";
}

} // namespace

CExportCounts ExportMessages(const CEntryList& entries, const CScanReport& report,
                             IMessageWriter& writer, std::ostream& err, bool progress) {
    CExportCounts counts;
    for (const CSkippedFile& skipped : report.skipped) {
        ReportSkipped(err, skipped.path, skipped.reason);
        ++counts.skipped;
    }
    CMailFormatter formatter;
    std::size_t done = 0;
    for (const auto& entry : entries) {
        try {
            CMessageFile file(entry->m_strPath);
            const CMessageHeader header(file);
            const CMessageDetails details(file);
            const CMailMessage mail = formatter.Format(header, details, entry->m_strPath);
            writer.Write({header, entry->m_strPath, mail});
            ++counts.exported;
        } catch (const CMessageFileError& error) {
            // Erases the progress line first, so that the complaint starts on an empty line.
            if (progress)
                err << "\r\033[K";
            ReportSkipped(err, entry->m_strPath, error.Reason());
            ++counts.skipped;
        } catch (const std::bad_alloc&) {
            ReportSkipped(err, entry->m_strPath, "too large for the memory left");
            ++counts.skipped;
        }
        // done counts only when progress is on, and it counts skipped entries too.
        if (progress && ++done % kProgressEvery == 0)
            err << "\rquorvine-export: " << done << " of " << entries.size() << std::flush;
    }
    writer.Finish();
    // Below 500 messages no progress line was written, so there is none to erase.
    if (progress && done >= kProgressEvery)
        err << "\r\033[K";
    return counts;
}
