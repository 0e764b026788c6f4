// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Text.h"

#include <cstdint>

namespace storewriter {

// One address entry: counted name, counted address, a long not interpreted.
struct Address {
    Text name;
    Text address;
    std::uint32_t extra = 0;
};

} // namespace storewriter
