// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Feeds any bytes as a message file to the header reader, the details reader
// (alone and after the header reader on the same file, as the viewer reads),
// the search test and the scan of one file. A file the readers refuse with
// CMessageFileError is a correct outcome; anything else that escapes, and any
// record that breaks the readers' promises, aborts. Always returns 0.
int FuzzMessageFile(const std::uint8_t* data, std::size_t size);
