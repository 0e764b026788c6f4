// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A long text taken in pieces of whole lines, so that a text control can
// show its first lines before the rest is in. A piece holds at least the
// piece length (unless less is left) and ends right after the next line
// break: LF, CR or CR LF, the breaks at which a text control starts a new
// line. A CR LF is never parted, so the pieces put in one after another give
// the same lines as the whole text at once. A line longer than a piece
// stays whole.
class CTextPieces {
public:
    CTextPieces(std::u16string text, std::size_t pieceLength);

    [[nodiscard]] bool Done() const { return m_nTaken == m_strText.size(); }
    // The next piece; empty once Done. It stays valid until the next call.
    [[nodiscard]] std::u16string_view Next();
    // All that is left, as one piece.
    [[nodiscard]] std::u16string_view Rest();

private:
    std::u16string m_strText;
    std::size_t m_nPieceLength;
    std::size_t m_nTaken = 0;
};
