// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionalGroups.h"

#include "StoreWriterError.h"

#include <string>

namespace storewriter {

// Switches the optional groups of a message off all at once, or on and off one by one by number.
OptionalGroups OptionalGroups::None() {
    // The values follow the order of the members; a member added without a value here would keep
    // its default of true.
    return {false, false, false, false, false, false};
}

void OptionalGroups::Set(int number, bool present) {
    switch (number) {
    case 6:
        recipients = present;
        break;
    case 7:
        headerWord = present;
        break;
    case 8:
        headerAddresses = present;
        break;
    case 11:
        detailsThirdByte = present;
        break;
    case 12:
        detailsList3 = present;
        break;
    case 13:
        detailsList4 = present;
        break;
    // Also reached by 9 and 10, which lie between the header and details groups.
    default:
        throw StoreWriterError("there is no optional group " + std::to_string(number) +
                               " (header groups are 6, 7, 8; details groups 11, 12, 13)");
    }
}

} // namespace storewriter
