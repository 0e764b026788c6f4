// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Replaces the global allocation operators so that a CHeapCount can tell how much the heap has
// gained since it was made. The new operators get their memory from malloc or posix_memalign and
// pass it through Counted, the delete operators go through Release, and both touch the shared
// totals only while g_bCounting is set. The constructor clears the totals before it sets the flag,
// and the destructor clears the flag. The totals are global, so two counts alive together would
// disturb each other.
std::atomic<bool> g_bCounting{false};
std::atomic<std::int64_t> g_nBytes{0};
std::atomic<std::int64_t> g_nBlocks{0};

// With glibc on a 64-bit system malloc(1) has 24 usable bytes, so the block counts as 24 + 8 = 32.
std::int64_t HeldFor(void* block) {
    return static_cast<std::int64_t>(::malloc_usable_size(block) + sizeof(std::size_t));
}

void* Counted(void* block) {
    if (block && g_bCounting.load(std::memory_order_relaxed)) {
        g_nBytes.fetch_add(HeldFor(block), std::memory_order_relaxed);
        g_nBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

void Release(void* block) noexcept {
    if (block && g_bCounting.load(std::memory_order_relaxed)) {
        // The usable size has to be read before the block is freed below. A block from before the
        // count is subtracted too, so the totals can go negative.
        g_nBytes.fetch_sub(HeldFor(block), std::memory_order_relaxed);
        g_nBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    std::free(block);
}

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* block = Counted(std::malloc(size ? size : 1)))
        return block;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    void* block = nullptr;
    // posix_memalign refuses an alignment smaller than a pointer, so on a 64-bit system 4 is
    // raised to 8.
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (::posix_memalign(&block, align, size ? size : 1) != 0)
        throw std::bad_alloc();
    return Counted(block);
}

} // namespace

CHeapCount::CHeapCount() {
    g_nBytes.store(0, std::memory_order_relaxed);
    g_nBlocks.store(0, std::memory_order_relaxed);
    g_bCounting.store(true, std::memory_order_relaxed);
}

CHeapCount::~CHeapCount() {
    g_bCounting.store(false, std::memory_order_relaxed);
}

std::int64_t CHeapCount::Bytes() const {
    return g_nBytes.load(std::memory_order_relaxed);
}

std::int64_t CHeapCount::Blocks() const {
    return g_nBlocks.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
