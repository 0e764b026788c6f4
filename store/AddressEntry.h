// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One element of an address list of a message file: a name, an address and a
// long that the program keeps but never interprets. Texts are Windows-1252.
class CAddressEntry {
public:
    std::string m_strName;
    std::string m_strAddress;
    std::uint32_t m_dwExtra = 0;
};
