// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer target for the writers' names of the store's folders.
#include "FuzzFolderNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzFolderNames(data, size);
}
