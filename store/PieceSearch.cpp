// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceSearch.h"

#include "MessageFile.h"
#include "RaisedTextSearch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* CONTENT = "a part's content";

} // namespace

// Without a zero byte find() gives npos and substr() keeps the whole needle. The buffer's size
// depends on m_needle and m_nCarryMax, which must stay declared before it: a needle of 5 bytes
// gives 4 + 65536.
CPieceSearch::CPieceSearch(std::string_view needle, const std::atomic<bool>* stop)
    : m_needle(needle.substr(0, needle.find('\0'))),
      m_nCarryMax(m_needle.empty() ? 0 : m_needle.size() - 1),
      m_pPiece(std::make_unique_for_overwrite<char[]>(m_nCarryMax + PIECE)), m_pStop(stop) {}

CPieceSearch::EPieceResult CPieceSearch::Search(const char* bytes, std::size_t count) const {
    // The text ends at its first zero byte: nothing after it is looked at.
    const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, count));
    const std::size_t length = zero != nullptr ? static_cast<std::size_t>(zero - bytes) : count;
    if (ContainsRaisedText(bytes, length, m_needle))
        return EPieceResult::Found;
    return zero != nullptr ? EPieceResult::Ended : EPieceResult::Continue;
}

// Source and target can overlap, since the loop in Contains passes the piece buffer itself, hence
// memmove. Fewer bytes than m_nCarryMax are all kept.
void CPieceSearch::Carry(const char* searched, std::size_t count) {
    const std::size_t carry = std::min(m_nCarryMax, count);
    std::memmove(m_pPiece.get(), searched + count - carry, carry);
    m_nCarry = carry;
}

bool CPieceSearch::Contains(CMessageFile& file, std::uint64_t offset, std::uint32_t length) {
    if (m_needle.empty())
        return true;
    file.SeekToBegin(offset, CONTENT);
    // Asking for no more than is held keeps Take from loading anything.
    const auto held =
        static_cast<std::size_t>(std::min<std::uint64_t>(length, file.HeldRemaining()));
    const char* first = file.Take(held, CONTENT);
    EPieceResult result = Search(first, held);
    // Must come before the next read of the file, which may invalidate `first`.
    Carry(first, held);
    // With length 100000 and 4096 bytes held, 95904 are left, read as 65536 and then 30368.
    for (std::uint64_t left = length - held; result == EPieceResult::Continue && left > 0;) {
        if (m_pStop != nullptr && m_pStop->load(std::memory_order_relaxed))
            return false;
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, PIECE));
        file.ReadStraight(m_pPiece.get() + m_nCarry, count, CONTENT);
        left -= count;
        result = Search(m_pPiece.get(), m_nCarry + count);
        Carry(m_pPiece.get(), m_nCarry + count);
    }
    return result == EPieceResult::Found;
}
