// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Kinds of the lines of the browser's list.
enum ELineKind : std::uint16_t {
    LINE_CORRESPONDENT = 105,
    LINE_SENT_TO = 106,
    LINE_FROM = 107,
    LINE_MESSAGE = 108,
};
