// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzMessageFile.h"

#include "EarliestDate.h"
#include "FileReader.h"
#include "FuzzInputFile.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageHeader.h"
#include "PieceSearch.h"
#include "RaisedTextSearch.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Writes the input to one file and reads it along several routes: header then text search, details
// alone, header then details then header again, and last CFileReader as the scan uses it. Records
// are checked for their own consistency and compared with what the other routes gave. A
// CMessageFileError leaves a route without a result, and the pattern of results and refusals must
// still agree between the routes. A check that does not hold aborts through CFuzzInputFile::Fail.
void Check(bool holds, const char* what) {
    if (!holds)
        CFuzzInputFile::Fail("fuzz_MessageFile", what);
}

// Compares the entries behind the pointers, in order, because two readings own separate objects.
// The sizes are compared first, so that index i is in range for both lists.
bool SameAddresses(const std::vector<std::unique_ptr<CAddressEntry>>& a,
                   const std::vector<std::unique_ptr<CAddressEntry>>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->m_strName != b[i]->m_strName || a[i]->m_strAddress != b[i]->m_strAddress ||
            a[i]->m_dwExtra != b[i]->m_dwExtra)
            return false;
    }
    return true;
}

bool SameHeader(const CMessageHeader& a, const CMessageHeader& b) {
    return a.m_stamp == b.m_stamp && a.m_secondStamp == b.m_secondStamp &&
           a.m_strSubject == b.m_strSubject && a.m_strFromName == b.m_strFromName &&
           a.m_strFromAddress == b.m_strFromAddress && a.m_wExtra == b.m_wExtra &&
           SameAddresses(a.m_recipients, b.m_recipients) &&
           SameAddresses(a.m_secondAddresses, b.m_secondAddresses);
}

// The entry lists what it must of the header: the path, the stamp, the
// subject, the sender's name and the first recipient's.
bool ListsHeader(const CMessageEntry& entry, const std::string& path,
                 const CMessageHeader& header) {
    // front() is undefined on an empty list, so the first recipient is looked at only when this is
    // true.
    const bool recipient = !header.m_recipients.empty();
    return entry.Path() == path && entry.Stamp() == header.m_stamp &&
           entry.Subject() == header.m_strSubject && entry.FromName() == header.m_strFromName &&
           entry.HasRecipient() == recipient &&
           entry.RecipientName() == (recipient ? header.m_recipients.front()->m_strName : "");
}

bool SamePart(const CMessagePart& a, const CMessagePart& b) {
    if (a.m_nLead != b.m_nLead || a.m_dwLength != b.m_dwLength || a.m_nType != b.m_nType ||
        a.m_dwExtra != b.m_dwExtra || a.m_strFirstText != b.m_strFirstText ||
        a.m_strSecondText != b.m_strSecondText || a.m_strThirdText != b.m_strThirdText)
        return false;
    // Contents must be both absent or both present; only then may the bytes be compared.
    if (!a.m_pContent || !b.m_pContent)
        return !a.m_pContent && !b.m_pContent;
    // The lengths were found equal above, so one size serves both contents. The extra byte takes
    // in the closing zero, and the sum is made in std::size_t so that it is not limited to the
    // width of the length field.
    return std::memcmp(a.m_pContent.get(), b.m_pContent.get(), std::size_t{a.m_dwLength} + 1) == 0;
}

bool SameDetails(const CMessageDetails& a, const CMessageDetails& b) {
    if (a.m_parts.size() != b.m_parts.size())
        return false;
    for (std::size_t i = 0; i < a.m_parts.size(); ++i) {
        if (!SamePart(*a.m_parts[i], *b.m_parts[i]))
            return false;
    }
    return a.m_strMessageId == b.m_strMessageId && a.m_strExtraText == b.m_strExtraText &&
           a.m_thirdStamp == b.m_thirdStamp && a.m_fourthStamp == b.m_fourthStamp &&
           SameAddresses(a.m_firstAddresses, b.m_firstAddresses) &&
           SameAddresses(a.m_secondAddresses, b.m_secondAddresses) &&
           SameAddresses(a.m_thirdAddresses, b.m_thirdAddresses) &&
           SameAddresses(a.m_fourthAddresses, b.m_fourthAddresses);
}

// What a built record promises whatever the bytes were.
void CheckHeader(const CMessageHeader& header, const CMessageFile& file) {
    Check(header.m_nRecipientCount == header.m_recipients.size(),
          "recipient count and list differ");
    Check(header.m_nSecondAddressCount == header.m_secondAddresses.size(),
          "second address count and list differ");
    Check(file.Position() <= file.Size(), "header reader stands past the end of the file");
}

void CheckDetails(const CMessageDetails& details, const CMessageFile& file) {
    Check(details.m_nPartCount == details.m_parts.size(), "part count and list differ");
    Check(details.m_nThirdAddressCount == details.m_thirdAddresses.size() &&
              details.m_nFourthAddressCount == details.m_fourthAddresses.size(),
          "address count and list differ");
    for (const auto& part : details.m_parts) {
        if (CMessagePart::CarriesContent(part->m_nType)) {
            // Aborts before the last check of this branch reads through the pointer. That check
            // looks at the byte just after the text: a content of length 5 needs a zero at index
            // 5.
            Check(part->m_pContent != nullptr, "a text part has no content");
            Check(part->m_dwLength <= file.Size(), "a content is longer than the file");
            Check(part->m_pContent[part->m_dwLength] == '\0', "a content lacks its zero byte");
        } else {
            Check(part->m_pContent == nullptr, "a part of another type has content");
        }
    }
    Check(file.Position() <= file.Size(), "details reader stands past the end of the file");
}

// Opens the file anew, so that the details reader runs with no other reader before it. A refusal
// becomes an empty result, whereas a broken promise found by CheckDetails aborts and is not caught
// here.
std::optional<CMessageDetails> ReadDetailsAlone(const std::string& path) {
    try {
        CMessageFile file(path);
        CMessageDetails details(file);
        CheckDetails(details, file);
        return details;
    } catch (const CMessageFileError&) {
        return std::nullopt;
    }
}

} // namespace

int FuzzMessageFile(const std::uint8_t* data, std::size_t size) {
    // Static, so that it is made on the first call and kept for later ones, rather than made and
    // removed for each input.
    static const CFuzzInputFile input("fuzz_MessageFile");
    const std::string& path = input.Write(data, size);

    // As the scan reads: the header, then the search test on the same file.
    std::optional<CMessageHeader> header;
    std::optional<bool> found;
    try {
        CMessageFile file(path);
        // The header is stored before the search starts. A file whose header reads but whose text
        // is refused therefore leaves header set and found empty, a case the expected outcome
        // below tells apart from a refused header.
        header.emplace(file);
        CheckHeader(*header, file);
        CPieceSearch search("E");
        found = FirstTextContains(file, search);
    } catch (const CMessageFileError&) {
    }

    // As the viewer reads: the header, then the details on the same file.
    // Neither reader depends on where the other left the file.
    const std::optional<CMessageDetails> details = ReadDetailsAlone(path);
    // The search reads the text in pieces; the viewer's whole text holds the
    // search text exactly when the pieces did.
    if (found && details) {
        const auto& parts = details->m_parts;
        // Only the first part counts as the text. A file with no parts, or whose first part has no
        // content, must give false in the search too.
        const bool inText =
            !parts.empty() && parts.front()->m_pContent &&
            ContainsRaisedText(parts.front()->m_pContent.get(), parts.front()->m_dwLength, "E");
        Check(*found == inText, "the search in pieces and in the whole text disagree");
    }
    try {
        // One file object serves all three reads, so each reader starts where the one before
        // stopped. Their results must still equal those read from freshly opened files.
        CMessageFile file(path);
        const CMessageHeader viewerHeader(file);
        // header is tested before it is dereferenced, so a header that reads now but was refused
        // before also fails. The later comparison with *header relies on this check having passed.
        Check(header && SameHeader(*header, viewerHeader), "the header reader gave two results");
        const CMessageDetails viewerDetails(file);
        CheckDetails(viewerDetails, file);
        Check(details && SameDetails(*details, viewerDetails),
              "the details reader depends on the file position");
        CMessageHeader again(file);
        Check(SameHeader(*header, again), "the header reader depends on the file position");
    } catch (const CMessageFileError&) {
        // A refusal is right only when the header or the details were refused before. With both
        // already read from the same bytes, none of the three reads has a reason to throw.
        Check(!header || !details, "a reader failed on a file both readers accept");
    }

    // The scan's reading of this one file agrees with the readers and the
    // filters: what the scan's threads do for every file, read only as far
    // as an entry needs.
    const CEarliestDate earliest(CScanSettings().m_strEarliestDate);
    std::optional<EFileOutcome> expected;
    // The date is decided before the search. A header with a date that is not admitted gives
    // FilteredByDate even when the text was refused and found is empty. With an admitted date and
    // no search result, or with no header, expected stays empty, which stands for Skipped.
    if (header && !earliest.Admits(header->m_stamp))
        expected = EFileOutcome::FilteredByDate;
    else if (found)
        expected = *found ? EFileOutcome::Kept : EFileOutcome::FilteredBySearch;
    // The search text and the earliest date must match those used above, or the expected outcome
    // would not apply to this reading.
    const CFileResult result = CFileReader(earliest, "E", false).Read(path);
    CEntryList entries;
    std::optional<EFileOutcome> outcome;
    if (result.m_outcome != EFileOutcome::Skipped)
        outcome = result.m_outcome;
    if (result.m_outcome == EFileOutcome::Kept)
        entries.Add(path, result.m_entry, {});
    // Two empty optionals compare equal, so a file skipped by the scan matches one that the
    // readers refused.
    Check(outcome == expected, "the scan and the readers disagree on the file");
    Check(entries.size() == (outcome == EFileOutcome::Kept ? 1u : 0u),
          "the scan kept the wrong number of entries");
    // An entry exists only for Kept, which the check above tied to a finished search and so to a
    // header that was read; *header therefore holds a value here.
    if (!entries.empty())
        Check(ListsHeader(**entries.begin(), path, *header),
              "the scan kept another header or path");
    return 0;
}
