// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Feeds any bytes as a message file to the exporter: read as an export reads
// it, formatted and shaped as an mbox message. Whatever the file holds, the
// message must have exactly one "From " line, at its start; header lines of
// printable ASCII, none over 998 bytes, each field one of those the
// exporter writes; and one empty line before the body. A file the readers
// refuse is a correct outcome; anything else aborts. Always returns 0.
int FuzzMboxMessage(const std::uint8_t* data, std::size_t size);
