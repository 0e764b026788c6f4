// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageHeader.h"

#include "HeaderFields.h"

#include <algorithm>

namespace {

// Keeps every field of the header block.
class CWholeHeader {
public:
    explicit CWholeHeader(CMessageHeader& header) : m_header(header) {}

    void Stamps(const CStamp& first, const CStamp& second) {
        m_header.m_stamp = first;
        m_header.m_secondStamp = second;
    }
    // Assigning a view copies its bytes into the header's own string, so the text need only stay
    // valid for the length of this call.
    void Subject(std::string_view text) { m_header.m_strSubject = text; }
    void FromName(std::string_view text) { m_header.m_strFromName = text; }
    void FromAddress(std::string_view text) { m_header.m_strFromAddress = text; }
    void ListStart(EHeaderList list, unsigned count, std::uint64_t most) {
        if (list == EHeaderList::Recipients)
            m_header.m_nRecipientCount = static_cast<std::uint8_t>(count);
        else
            m_header.m_nSecondAddressCount = static_cast<std::uint16_t>(count);
        // The count field keeps the number it was given, but room is reserved for no more than
        // `most` entries: a count of 60000 with a `most` of 12 reserves 12.
        Entries(list).reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, most)));
    }
    // Creates the entry that EntryAddress and EntryExtra then fill through back(), so the name has
    // to come first for each entry; back() on an empty list is undefined.
    void EntryName(EHeaderList list, std::string_view text) {
        Entries(list).push_back(std::make_unique<CAddressEntry>());
        Entries(list).back()->m_strName = text;
    }
    void EntryAddress(EHeaderList list, std::string_view text) {
        Entries(list).back()->m_strAddress = text;
    }
    void EntryExtra(EHeaderList list, std::uint32_t extra) {
        Entries(list).back()->m_dwExtra = extra;
    }
    void ExtraWord(std::uint16_t word) { m_header.m_wExtra = word; }
    void Block(std::uint16_t read, std::uint16_t length) {
        m_header.m_nBlockRead = read;
        m_header.m_nBlockLength = length;
    }

private:
    std::vector<std::unique_ptr<CAddressEntry>>& Entries(EHeaderList list) {
        return list == EHeaderList::Recipients ? m_header.m_recipients : m_header.m_secondAddresses;
    }

    CMessageHeader& m_header;
};

} // namespace

CMessageHeader::CMessageHeader(CMessageFile& file) {
    // The members already have their default values here, so the sink can write to them through
    // its reference. If the reader throws, no header object comes into being.
    CWholeHeader sink(*this);
    ReadHeaderFields(file, sink);
}
