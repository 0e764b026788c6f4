// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Address.h"
#include "Damage.h"
#include "OptionalGroups.h"
#include "Part.h"
#include "Stamp.h"
#include "Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace storewriter {

// Everything one message file holds, field by field, in file order. The
// defaults give a well-formed file with every optional group present, empty
// texts and lists, zero for the fields readers do not interpret, and no parts.
struct Message {
    // File start: seven bytes nobody examines, then the leading block.
    std::array<std::uint8_t, 7> firstBytes{};
    std::string leadingBlock; // raw bytes

    // Header block.
    Stamp stamp;
    std::array<std::uint8_t, 6> secondStamp{};
    Text subject;
    Text fromName;
    Text fromAddress;
    std::vector<Address> recipients;      // group 6, at most 255
    std::uint16_t headerWord = 0;         // group 7
    std::vector<Address> headerAddresses; // group 8, at most 65535

    // Details block.
    std::uint8_t detailsFirstByte = 0;
    std::vector<Address> detailsList1; // at most 255
    std::vector<Address> detailsList2; // at most 255
    Text messageId;
    std::uint32_t detailsFirstLong = 0;
    std::uint8_t detailsSecondByte = 0;
    std::array<std::uint8_t, 6> thirdStamp{};
    std::array<std::uint8_t, 6> fourthStamp{};
    Text extraText;
    std::vector<Part> parts;           // at most 255; the first holds the text
    std::uint8_t detailsThirdByte = 0; // group 11
    std::vector<Address> detailsList3; // group 12, at most 65535
    std::vector<Address> detailsList4; // group 13, at most 65535

    OptionalGroups groups;

    // Raw bytes written after the part contents.
    std::string trailingBytes;

    Damage damage;
};

// The common case in one line: subject, sender, one recipient, a date and one
// text part of type 0 whose content is `body` as given (add line-break
// markers with BodyText).
[[nodiscard]] Message MakeMessage(Text subject, Address from, Address to, Stamp date, Text body);

} // namespace storewriter
