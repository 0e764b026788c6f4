// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AddressEntry.h"
#include "MessageStamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMessageFile;

// The header block of a message file: what the browser keeps of every listed
// message. Built only by the header reader.
class CMessageHeader {
public:
    // The header reader. Reads from the start of the file whatever its
    // position; leaves it after the last header field read. Throws
    // CMessageFileError when the file is too short for a field it needs.
    explicit CMessageHeader(CMessageFile& file);

    std::uint16_t m_nBlockRead = 0;
    std::uint16_t m_nBlockLength = 0;
    CStamp m_stamp{};
    CStamp m_secondStamp{};
    std::string m_strSubject;
    std::string m_strFromName;
    std::string m_strFromAddress;
    std::uint8_t m_nRecipientCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_recipients;
    std::uint16_t m_wExtra = 0;
    std::uint16_t m_nSecondAddressCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_secondAddresses;
};
