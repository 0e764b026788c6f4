// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer target for the settings file reader and writer.
#include "FuzzProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzProfileFile(data, size);
}
