// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCeiling.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> g_nCeiling{std::numeric_limits<std::size_t>::max()};

void* AllocateArray(std::size_t size) noexcept {
    if (size > g_nCeiling.load(std::memory_order_relaxed))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

CAllocationCeiling::CAllocationCeiling(std::size_t bytes) {
    g_nCeiling.store(bytes, std::memory_order_relaxed);
}

CAllocationCeiling::~CAllocationCeiling() {
    g_nCeiling.store(std::numeric_limits<std::size_t>::max(), std::memory_order_relaxed);
}

// The array forms only, each with its own release, so that every block goes
// back to the allocator it came from (the sanitizers check that).
void* operator new[](std::size_t size) {
    if (void* block = AllocateArray(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateArray(size);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
