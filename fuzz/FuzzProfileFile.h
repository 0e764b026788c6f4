// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Feeds any bytes as the settings file to the profile reader and writer:
// reads it, writes one key, reads it again. The key must then have its
// value, every other line must be kept byte for byte (the byte order mark
// too), and writing the same value again must change nothing; anything else
// aborts. Always returns 0.
int FuzzProfileFile(const std::uint8_t* data, std::size_t size);
