// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageDetails.h"

#include "BlockReader.h"

#include <algorithm>

namespace {

// Walks a message file from its start: it skips two length-prefixed blocks, reads the details
// block field by field, then goes through the part contents that follow. The block reader counts
// the bytes it takes in m_nBlockRead, and that count against m_nBlockLength decides whether the
// trailing groups are read. The descriptors all come before the contents, which lie in the same
// order, so the content pass relies on the types and lengths read earlier.
constexpr std::uint64_t LEADING_BLOCK_LENGTH_OFFSET = 7;

std::unique_ptr<CMessagePart> ReadPartDescriptor(CBlockReader& block) {
    auto part = std::make_unique<CMessagePart>();
    part->m_nLead = block.Byte("a part descriptor");
    part->m_dwLength = block.Long("a part descriptor");
    part->m_strFirstText = block.Text("a part descriptor");
    part->m_strSecondText = block.Text("a part descriptor");
    part->m_nType = block.Byte("a part descriptor");
    part->m_dwExtra = block.Long("a part descriptor");
    part->m_strThirdText = block.Text("a part descriptor");
    return part;
}

} // namespace

CMessageDetails::CMessageDetails(CMessageFile& file, EPartContents contents) {
    file.SeekToBegin(LEADING_BLOCK_LENGTH_OFFSET, "the leading block's length");
    // This member takes each block's length in turn; the details block's, read last, is the one
    // that stays and that the group checks need.
    m_nBlockLength = file.ReadWord("the leading block's length");
    file.SeekForward(m_nBlockLength, "the leading block");
    m_nBlockLength = file.ReadWord("the header block's length");
    file.SeekForward(m_nBlockLength, "the header block");
    m_nBlockLength = file.ReadWord("the details block's length");
    // Only fetches ahead: a length reaching past the end of the file is no error here, and a field
    // that is really missing throws when it is read.
    file.Preload(file.Position() + m_nBlockLength);

    m_nBlockRead = 0;
    CBlockReader block(file, m_nBlockRead);
    m_nFirstByte = block.Byte("the details' first byte");
    m_nFirstAddressCount = block.Byte("the first address count");
    block.AddressList(m_nFirstAddressCount, m_firstAddresses, "the first address list");
    m_nSecondAddressCount = block.Byte("the second address count");
    block.AddressList(m_nSecondAddressCount, m_secondAddresses, "the second address list");
    m_strMessageId = block.Text("the message identifier");
    m_dwFirstLong = block.Long("the details' first long");
    m_nSecondByte = block.Byte("the details' second byte");
    m_thirdStamp = block.Stamp("the third stamp");
    m_fourthStamp = block.Stamp("the fourth stamp");
    m_strExtraText = block.Text("the details' extra text");

    m_nPartCount = block.Byte("the part count");
    m_parts.reserve(m_nPartCount);
    for (unsigned i = 0; i < m_nPartCount; ++i)
        m_parts.push_back(ReadPartDescriptor(block));

    // The count read so far tells whether the block goes on, so these groups must be tried in file
    // order; one that is absent leaves its members zero or empty.
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength))
        m_nThirdByte = block.Byte("the details' third byte");
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength)) {
        m_nThirdAddressCount = block.Word("the third address count");
        block.AddressList(m_nThirdAddressCount, m_thirdAddresses, "the third address list");
    }
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength)) {
        m_nFourthAddressCount = block.Word("the fourth address count");
        block.AddressList(m_nFourthAddressCount, m_fourthAddresses, "the fourth address list");
    }

    // The contents follow the last field read, not the end of the block as
    // its length gives it.
    for (auto& part : m_parts) {
        if (!CMessagePart::CarriesContent(part->m_nType))
            continue;
        // Noted for skipped contents too, so that their bytes can be found later without walking
        // the file again.
        part->m_nContentOffset = file.Position();
        const bool text = part == m_parts.front();
        const bool shown = text && contents == EPartContents::LoadShown;
        const bool held =
            text && contents == EPartContents::LoadHeldText && part->m_dwLength <= HELD_TEXT_LENGTH;
        if (contents == EPartContents::Load || shown || held) {
            // With LoadShown, a first text of 100 MiB gets 64 MiB loaded, and m_nLoaded says so
            // while m_dwLength keeps the full length. ReadContent still moves past the other 36
            // MiB, so the next part starts at the right place.
            const std::uint32_t most = shown ? SHOWN_TEXT_LENGTH : UINT32_MAX;
            part->m_pContent = file.ReadContent(part->m_dwLength, "a part's content", most);
            part->m_nLoaded = std::min(part->m_dwLength, most);
        } else {
            // Skipping also throws when the file is too short for the content.
            file.SeekForward(part->m_dwLength, "a part's content");
        }
    }
}
