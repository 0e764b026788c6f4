// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileReader.h"

#include "EntryFields.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"

// Reads message files one at a time and decides whether a scan keeps each. Read opens the file,
// takes the whole header or just the entry's fields, and passes the stamp to Test, which searches
// the text only when the date is admitted. Errors come back in the result, unreadable files as
// skipped with a reason. The search and the read buffer are reused from file to file, so each
// thread needs a reader of its own.
CFileReader::CFileReader(const CEarliestDate& earliest, std::string raisedSearch, bool keepHeaders,
                         const std::atomic<bool>* stop)
    : m_earliest(earliest), m_bKeepHeaders(keepHeaders) {
    if (!raisedSearch.empty()) {
        m_search.emplace(raisedSearch, stop);
        m_pFirstRead = std::make_unique_for_overwrite<char[]>(SEARCH_FIRST_READ);
    }
}

CFileResult CFileReader::Read(const std::string& path, CFilePlace place, CFileId listed) {
    CFileResult result;
    try {
        CMessageFile file(path, place,
                          m_pFirstRead ? std::span<char>(m_pFirstRead.get(), SEARCH_FIRST_READ)
                                       : std::span<char>());
        // Which file was read, so that Delete and Archive act on it only. The
        // listing tells it at no cost where the system's listing can be
        // trusted to; else the open file is asked.
        const CFileId id = listed.m_nInode != 0 ? listed : file.Status().m_id;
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
        // Stands after the branches because assigning m_entry replaces its id as well.
        result.m_entry.m_id = id;
    } catch (const CMessageFileError& error) {
        result.m_outcome = EFileOutcome::Skipped;
        // The search can throw after the header was stored, and a skipped file must not keep one.
        result.m_pHeader.reset();
        result.m_strReason = error.Reason();
    } catch (...) {
        result.m_pHeader.reset();
        // m_outcome may already say Kept here, so m_failure has to be looked at first.
        result.m_failure = std::current_exception();
    }
    return result;
}

void CFileReader::Test(CMessageFile& file, const CStamp& stamp, CFileResult& result) {
    if (!m_earliest.Admits(stamp)) {
        result.m_outcome = EFileOutcome::FilteredByDate;
        return;
    }
    // Set before the search runs, so it holds even when the search throws.
    result.m_bSearched = m_search.has_value();
    result.m_outcome = !m_search || FirstTextContains(file, *m_search)
                           ? EFileOutcome::Kept
                           : EFileOutcome::FilteredBySearch;
}

bool FirstTextContains(CMessageFile& file, CPieceSearch& search) {
    const CMessageDetails details(file, EPartContents::Locate);
    // The empty test guards front().
    if (details.m_parts.empty() || !CMessagePart::CarriesContent(details.m_parts.front()->m_nType))
        return false;
    const CMessagePart& text = *details.m_parts.front();
    return search.Contains(file, text.m_nContentOffset, text.m_dwLength);
}
