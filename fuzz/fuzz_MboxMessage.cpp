// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer target for the exporter's mbox messages.
#include "FuzzMboxMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzMboxMessage(data, size);
}
