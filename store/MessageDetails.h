// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AddressEntry.h"
#include "MessagePart.h"
#include "MessageStamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMessageFile;

// What the details reader does with the parts' contents: load them, or only
// note where they start and check that the file holds them (for the search,
// which reads the text itself in pieces), or load the start of the message
// text alone, at most SHOWN_TEXT_LENGTH bytes of it, and locate the rest (for
// the viewer and `show`, which show a text longer than that in part, so that
// what they hold follows what they show, not what a file claims), or load the
// message text alone when it is at most HELD_TEXT_LENGTH bytes long and
// locate the rest (for the export, which writes a longer text in pieces as
// it reads it).
enum class EPartContents { Load, Locate, LoadShown, LoadHeldText };

inline constexpr std::uint32_t SHOWN_TEXT_LENGTH = 64U << 20;
inline constexpr std::uint32_t HELD_TEXT_LENGTH = 1U << 20;

// The details block of a message file with the loaded contents of its text
// parts. Built only by the details reader, for the search and the viewer.
class CMessageDetails {
public:
    // The details reader. Reads from the start of the file whatever its
    // position, so it may follow the header reader on the same file; leaves
    // the file after the last content read. Throws CMessageFileError when the
    // file is too short for a field or a content it needs, or a content to
    // be loaded is too large for the memory left.
    explicit CMessageDetails(CMessageFile& file, EPartContents contents = EPartContents::Load);

    std::uint16_t m_nBlockRead = 0;
    std::uint16_t m_nBlockLength = 0;
    std::uint8_t m_nFirstByte = 0;
    std::uint8_t m_nFirstAddressCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_firstAddresses;
    std::uint8_t m_nSecondAddressCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_secondAddresses;
    std::string m_strMessageId;
    std::uint32_t m_dwFirstLong = 0;
    std::uint8_t m_nSecondByte = 0;
    CStamp m_thirdStamp{};
    CStamp m_fourthStamp{};
    std::string m_strExtraText;
    std::uint8_t m_nPartCount = 0;
    std::vector<std::unique_ptr<CMessagePart>> m_parts; // the head is the message text
    std::uint8_t m_nThirdByte = 0;
    std::uint16_t m_nThirdAddressCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_thirdAddresses;
    std::uint16_t m_nFourthAddressCount = 0;
    std::vector<std::unique_ptr<CAddressEntry>> m_fourthAddresses;
};
