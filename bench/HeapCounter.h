// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The bench program replaces the global operator new and delete to count
// what the heap holds for the blocks allocated through them: each block's
// usable size plus the allocator's word of bookkeeping in front of it. They
// count only while a CHeapCount exists, so that the timed figures do not
// pay for the counting.
//
// What the heap holds more at any moment than when the count began: the
// blocks allocated since, less those freed since, wherever they came from.
// One count at a time.
class CHeapCount {
public:
    CHeapCount();
    ~CHeapCount();
    CHeapCount(const CHeapCount&) = delete;
    CHeapCount& operator=(const CHeapCount&) = delete;

    [[nodiscard]] std::int64_t Bytes() const;
    [[nodiscard]] std::int64_t Blocks() const;
};
