// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExampleMessage.h"

#include "OptionalGroups.h"
#include "Part.h"
#include "Stamp.h"

namespace storewriter {

// Fills a message with fixed values; the optional groups are switched off, and fields not set
// here, such as the leading block, keep their defaults.
Message ExampleMessage() {
    Message m;
    m.firstBytes = {0x51, 0x56, 0x52, 0x4E, 0x00, 0x01, 0x02};
    m.stamp = Stamp::At(1995, 8, 15, 14, 30);
    m.subject = "Hi";
    m.fromName = "Ann";
    m.groups = OptionalGroups::None();
    Part text;
    text.content = "Hello";
    m.parts.push_back(text);
    return m;
}

} // namespace storewriter
