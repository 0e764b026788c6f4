// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EarliestDate.h"
#include "EntryList.h"
#include "MessageFile.h"
#include "MessageHeader.h"
#include "PieceSearch.h"
#include "Scan.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>

// What became of one message file, before the scan takes it in.
struct CFileResult {
    EFileOutcome m_outcome = EFileOutcome::Skipped;
    std::unique_ptr<CMessageHeader> m_pHeader; // null when skipped or not kept
    CEntryTexts m_entry;                       // a kept file's, packed where it was read
    std::string m_strReason;                   // why a skipped file cannot be read
    bool m_bSearched = false;     // the search test ran, which leaves the search text raised
    std::exception_ptr m_failure; // anything else thrown (no memory), for the scan's caller
};

// Reads one message file and tests it against both filters: the work of
// every thread of a scan, file by file. Throws nothing: a file that cannot be
// read is a result too.
class CFileReader {
public:
    // raisedSearch is the search text already in upper case; empty for none.
    // keepHeaders: the result keeps the file's header (for an observer), else
    // only what a kept file's entry keeps of it is read (CEntryFields), and
    // packed here, on the thread that read it. stop, when given and set,
    // ends a long text search early.
    CFileReader(const CEarliestDate& earliest, std::string raisedSearch, bool keepHeaders,
                const std::atomic<bool>* stop = nullptr);

    // place, when given, is the open directory the file lies in; listed,
    // when known, the file its name was listed as (from the directory's
    // listing), else the open file is asked which it is.
    [[nodiscard]] CFileResult Read(const std::string& path, CFilePlace place = {},
                                   CFileId listed = {});

    // What a search reads of a file at once, its text included.
    static constexpr std::size_t SEARCH_FIRST_READ = 64 * 1024;

    // What this reader reads of each file before it knows more of it.
    [[nodiscard]] std::size_t FirstReadBytes() const {
        return m_pFirstRead ? SEARCH_FIRST_READ : CMessageFile::INITIAL_READ;
    }

private:
    // The outcome of a file read up to its header, of this stamp: by the
    // date, then by the search text.
    void Test(CMessageFile& file, const CStamp& stamp, CFileResult& result);

    CEarliestDate m_earliest;
    bool m_bKeepHeaders;
    std::optional<CPieceSearch> m_search; // none without a search text
    // With a search, a file's start is read into this buffer, large enough
    // for the whole of most message files: one read then tells the size too.
    std::unique_ptr<char[]> m_pFirstRead;
};

// Whether the first text part of the open file holds the search's needle; a
// message whose first part carries no text does not. Throws
// CMessageFileError when the details or the text are cut.
[[nodiscard]] bool FirstTextContains(CMessageFile& file, CPieceSearch& search);
