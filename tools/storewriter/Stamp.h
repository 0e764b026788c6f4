// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace storewriter {

// The six-byte time stamp of a header: byte 0 (not interpreted by readers),
// minute, hour, day, month, year counted from 1970. The default is midnight
// on 1 January 1995.
struct Stamp {
    // A checked date and time: year 1970..2225, month 1..12, day 1..31,
    // hour 0..23, minute 0..59; throws StoreWriterError otherwise.
    [[nodiscard]] static Stamp At(int year, int month, int day, int hour = 0, int minute = 0);

    // The six bytes as written. Throws StoreWriterError when `year` has no
    // year byte (outside 1970..2225) and no raw `yearByte` is set.
    [[nodiscard]] std::array<std::uint8_t, 6> Bytes() const;

    std::uint8_t byte0 = 0;
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    std::uint8_t day = 1;
    std::uint8_t month = 1;
    int year = 1995;                      // full year
    std::optional<std::uint8_t> yearByte; // raw year byte; wins over `year`
};

} // namespace storewriter
