// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer target for the message file readers.
#include "FuzzMessageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzMessageFile(data, size);
}
