// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageHeader.h"

#include "BlockReader.h"

namespace {

// The header block's length word stands after seven bytes that are not
// examined and the leading block, which is skipped by its length.
constexpr std::uint64_t LEADING_BLOCK_LENGTH_OFFSET = 7;

} // namespace

// A leading length of 10 puts its block at bytes 9 to 18, the header block's length at 19 and the
// header block itself at 21.
CMessageHeader::CMessageHeader(CMessageFile& file) {
    file.SeekToBegin(LEADING_BLOCK_LENGTH_OFFSET, "the leading block's length");
    m_nBlockLength = file.ReadWord("the leading block's length");
    file.SeekForward(m_nBlockLength, "the leading block");

    // The two length words share m_nBlockLength: from here it holds the header block's length,
    // against which the optional groups are tested.
    m_nBlockRead = 0;
    m_nBlockLength = file.ReadWord("the header block's length");
    file.Preload(file.Position() + m_nBlockLength);
    CBlockReader block(file, m_nBlockRead);
    m_stamp = block.Stamp("the time stamp");
    m_secondStamp = block.Stamp("the second stamp");
    m_strSubject = block.Text("the subject");
    m_strFromName = block.Text("the sender's name");
    m_strFromAddress = block.Text("the sender's address");

    // The groups are tested in file order, each after the fields before it are read; an absent one
    // keeps its zero count and empty list.
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength)) {
        m_nRecipientCount = block.Byte("the recipient count");
        block.AddressList(m_nRecipientCount, m_recipients, "the recipients");
    }
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength))
        m_wExtra = block.Word("the header's extra word");
    if (IsGroupPresent(m_nBlockRead, m_nBlockLength)) {
        m_nSecondAddressCount = block.Word("the header's second address count");
        block.AddressList(m_nSecondAddressCount, m_secondAddresses,
                          "the header's second address list");
    }
}
