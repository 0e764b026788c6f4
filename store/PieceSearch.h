// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CMessageFile;

// Searches a message text read from its file in pieces of PIECE bytes, so
// that a text of any length needs no more memory than one piece: the last
// bytes of each piece, too few to hold the needle, stay in front of the next
// one, so a match that straddles two pieces is found. The bytes the file
// already holds are searched where they lie. One object serves any number of
// files, as a scan keeps one per thread: the piece buffer is made once.
class CPieceSearch {
public:
    static constexpr std::size_t PIECE = 64 * 1024;

    // needle is the search text as the scan compares it (upper case),
    // counted up to its first zero byte. When stop is given and becomes set,
    // a search ends early, between two pieces, and finds nothing.
    explicit CPieceSearch(std::string_view needle, const std::atomic<bool>* stop = nullptr);

    // Whether the needle occurs in the length bytes at offset in file, read
    // as ContainsRaisedText reads a text: its letters count as capitals and it ends at
    // its first zero byte. Throws CMessageFileError when the file ends
    // before those bytes do.
    [[nodiscard]] bool Contains(CMessageFile& file, std::uint64_t offset, std::uint32_t length);

private:
    enum class EPieceResult { Found, Ended, Continue };
    [[nodiscard]] EPieceResult Search(const char* bytes, std::size_t count) const;
    // Keeps the last bytes of what was searched in front of the piece buffer.
    void Carry(const char* searched, std::size_t count);

    std::string m_needle;
    std::size_t m_nCarryMax;  // needle length - 1: no match fits in fewer
    std::size_t m_nCarry = 0; // bytes at the start of m_pPiece carried over
    std::unique_ptr<char[]> m_pPiece;
    const std::atomic<bool>* m_pStop;
};
