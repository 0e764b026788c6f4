// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Bytes that live as long as the arena, handed out from large blocks, so
// that the many short texts of a scan's entries cost no heap block each.
// What it hands out never moves and is freed only with the arena. The
// blocks come from operator new, as every other container of the program's
// entries does.
class CTextArena {
public:
    // Most blocks are this large; a request larger than this gets a block
    // of its own.
    static constexpr std::size_t BLOCK_BYTES = 64 * 1024;

    CTextArena() = default;
    CTextArena(CTextArena&& other) noexcept;
    CTextArena& operator=(CTextArena&& other) noexcept;
    CTextArena(const CTextArena&) = delete;
    CTextArena& operator=(const CTextArena&) = delete;
    ~CTextArena() = default;

    // Room for size contiguous bytes, not aligned.
    [[nodiscard]] char* Allocate(std::size_t size);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_pFree = nullptr; // the rest of the block being filled
    std::size_t m_nFree = 0;
};
