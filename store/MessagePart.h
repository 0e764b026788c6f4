// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One part descriptor of the details block. Parts of type 0 and 5 carry
// content, which starts at m_nContentOffset in the file; the details reader
// loads it into m_pContent (m_nLoaded bytes followed by a zero byte: the
// whole m_dwLength, or the start of the text it was asked to show) unless
// asked only to locate it. Other parts keep a null m_pContent.
class CMessagePart {
public:
    std::uint8_t m_nLead = 0;
    std::uint32_t m_dwLength = 0;
    std::string m_strFirstText;
    std::string m_strSecondText;
    std::uint8_t m_nType = 0;
    std::uint32_t m_dwExtra = 0;
    std::string m_strThirdText;
    std::unique_ptr<char[]> m_pContent;
    std::uint32_t m_nLoaded = 0;
    std::uint64_t m_nContentOffset = 0;

    // True for the part types whose content follows the details block.
    [[nodiscard]] static bool CarriesContent(std::uint8_t type) { return type == 0 || type == 5; }
};
