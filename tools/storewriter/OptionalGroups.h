// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace storewriter {

// Which optional groups a message file holds. A reader takes a group only
// while it has read fewer bytes of the block than the block's length word
// says, so an absent group simply shortens the block. Numbered after the
// position of their fields in the block: header 6, 7, 8; details 11, 12, 13.
struct OptionalGroups {
    bool recipients = true;       // header 6: count byte, then recipient entries
    bool headerWord = true;       // header 7: one word
    bool headerAddresses = true;  // header 8: count word, then address entries
    bool detailsThirdByte = true; // details 11: one byte
    bool detailsList3 = true;     // details 12: count word, then entries
    bool detailsList4 = true;     // details 13: count word, then entries

    // All six groups absent: the blocks hold only their fixed fields.
    [[nodiscard]] static OptionalGroups None();

    // Sets a group by its number (6, 7, 8, 11, 12, 13); throws
    // StoreWriterError for any other number.
    void Set(int number, bool present);
};

} // namespace storewriter
