// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Text.h"

#include <cstdint>
#include <optional>

namespace storewriter {

// One part descriptor of the details block. The content of parts of type 0
// and 5 follows the details block; parts of other types store no content, so
// their `content` must stay empty (give `declaredLength` instead).
struct Part {
    std::uint8_t lead = 0;
    std::uint8_t type = 0;
    Text content; // any length; its declaredLength must stay unset
    Text firstText;
    Text secondText;
    Text thirdText;
    std::uint32_t extra = 0;
    // The content length written in the descriptor instead of the size of
    // `content`: a damaged file declares more (e.g. 0xFFFFFFFF) than it holds.
    std::optional<std::uint32_t> declaredLength;
};

} // namespace storewriter
