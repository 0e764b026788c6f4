#pragma once

#include <cstdint>

// The bench program replaces the global operator new and delete to count
// what the heap holds for the blocks allocated through them: each block's
// usable size plus the allocator's word of bookkeeping in front of it.
[[nodiscard]] std::int64_t LiveHeapBytes();
[[nodiscard]] std::int64_t LiveHeapBlocks();
