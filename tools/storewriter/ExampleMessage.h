// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"

namespace storewriter {

// The smallest complete message file, 74 bytes: an empty leading block, a
// header of only its five fixed fields ("Hi" from Ann, 14:30 on 15 August
// 1995), a details block without its optional groups, and one text part
// holding "Hello". Tests and the fuzz corpus start their variants from it.
[[nodiscard]] Message ExampleMessage();

} // namespace storewriter
