// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileReader.h"

#include "EntryFields.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The file about to be read, as the system tells it before it is opened, so
// that whatever is written to it or put in its place after the scan read it
// differs from what the scan saw. Nothing when it cannot be told: the open
// then fails too, or the entry matches no file.
CSeenFile SeenBeforeReading(const std::string& path, CFilePlace place) {
    const bool inPlace = place.m_nDirectory >= 0;
    struct stat status {};
    if (::fstatat(inPlace ? place.m_nDirectory : AT_FDCWD,
                  path.c_str() + (inPlace ? place.m_nNameOffset : 0), &status, 0) != 0)
        return {};
    CFileStatus seen;
    seen.m_id = {static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino)};
    seen.m_nSize = static_cast<std::uint64_t>(status.st_size);
    seen.m_modified = {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    return CSeenFile::Of(seen);
}

} // namespace

CFileReader::CFileReader(const CEarliestDate& earliest, std::string raisedSearch, bool keepHeaders,
                         const std::atomic<bool>* stop)
    : m_earliest(earliest), m_bKeepHeaders(keepHeaders) {
    if (!raisedSearch.empty()) {
        m_search.emplace(raisedSearch, stop);
        m_pFirstRead = std::make_unique_for_overwrite<char[]>(SEARCH_FIRST_READ);
    }
}

CFileResult CFileReader::Read(const std::string& path, CFilePlace place) {
    CFileResult result;
    const CSeenFile seen = SeenBeforeReading(path, place);
    try {
        CMessageFile file(path, place,
                          m_pFirstRead ? std::span<char>(m_pFirstRead.get(), SEARCH_FIRST_READ)
                                       : std::span<char>());
        if (m_bKeepHeaders) {
            result.m_pHeader = std::make_unique<CMessageHeader>(file);
            Test(file, result.m_pHeader->m_stamp, result);
            if (result.m_outcome == EFileOutcome::Kept)
                result.m_entry = CEntryList::Texts(path, *result.m_pHeader);
        } else {
            // Nobody wants the whole header: only what the entry keeps.
            const CEntryFields fields(file);
            Test(file, fields.Stamp(), result);
            if (result.m_outcome == EFileOutcome::Kept)
                result.m_entry = fields.Texts(path);
        }
        result.m_entry.m_seen = seen;
    } catch (const CMessageFileError& error) {
        result.m_outcome = EFileOutcome::Skipped;
        result.m_pHeader.reset();
        result.m_strReason = error.Reason();
    } catch (...) {
        result.m_pHeader.reset();
        result.m_failure = std::current_exception();
    }
    return result;
}

void CFileReader::Test(CMessageFile& file, const CStamp& stamp, CFileResult& result) {
    if (!m_earliest.Admits(stamp)) {
        result.m_outcome = EFileOutcome::FilteredByDate;
        return;
    }
    result.m_bSearched = m_search.has_value();
    result.m_outcome = !m_search || FirstTextContains(file, *m_search)
                           ? EFileOutcome::Kept
                           : EFileOutcome::FilteredBySearch;
}

bool FirstTextContains(CMessageFile& file, CPieceSearch& search) {
    const CMessageDetails details(file, EPartContents::Locate);
    if (details.m_parts.empty() || !CMessagePart::CarriesContent(details.m_parts.front()->m_nType))
        return false;
    const CMessagePart& text = *details.m_parts.front();
    return search.Contains(file, text.m_nContentOffset, text.m_dwLength);
}
