// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextArena.h"

#include <algorithm>
#include <utility>

// Hands out bytes from the front of a block's unused rest and makes a new block when that rest is
// too short. m_blocks owns the memory, while m_pFree and m_nFree only point into it, so a move
// takes all three and empties the source, which would otherwise go on handing out memory that the
// other arena owns.
CTextArena::CTextArena(CTextArena&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_pFree(std::exchange(other.m_pFree, nullptr)),
      m_nFree(std::exchange(other.m_nFree, 0)) {
    other.m_blocks.clear();
}

CTextArena& CTextArena::operator=(CTextArena&& other) noexcept {
    if (this != &other) {
        // This frees the blocks held so far, and with them all texts this arena had handed out.
        m_blocks = std::move(other.m_blocks);
        other.m_blocks.clear();
        m_pFree = std::exchange(other.m_pFree, nullptr);
        m_nFree = std::exchange(other.m_nFree, 0);
    }
    return *this;
}

char* CTextArena::Allocate(std::size_t size) {
    // With 100 bytes left, a request for 200 gives up those 100 and starts a new block, while one
    // for 70000 leaves them in use. A request for 0 bytes makes no block, so a fresh arena answers
    // it with null.
    if (size > m_nFree) {
        auto block = std::make_unique_for_overwrite<char[]>(std::max(size, BLOCK_BYTES));
        char* start = block.get();
        m_blocks.push_back(std::move(block));
        if (size > BLOCK_BYTES)
            return start; // the block being filled keeps its rest
        m_pFree = start;
        m_nFree = BLOCK_BYTES;
    }
    char* start = m_pFree;
    m_pFree += size;
    m_nFree -= size;
    return start;
}
