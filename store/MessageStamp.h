// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The six-byte time stamp of a message file. Byte 0 is not interpreted.
using CStamp = std::array<std::uint8_t, 6>;

enum EStampByte : std::size_t {
    STAMP_MINUTE = 1,
    STAMP_HOUR = 2,
    STAMP_DAY = 3,
    STAMP_MONTH = 4,
    STAMP_YEAR = 5, // years counted from 1970
};
