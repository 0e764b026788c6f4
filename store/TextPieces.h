// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A long text taken in pieces of whole lines, so that a text control can
// show its first lines before the rest is in. A piece holds at least the
// length asked for (unless less is left) and ends right after the next line
// break: LF, CR or CR LF, the breaks at which a text control starts a new
// line. A CR LF is never parted, so the pieces put in one after another give
// the same lines as the whole text at once. A line longer than a piece
// stays whole.
class CTextPieces {
public:
    explicit CTextPieces(std::u16string text) : m_strText(std::move(text)) {}

    [[nodiscard]] bool Done() const { return m_nTaken == m_strText.size(); }
    // The next piece, of at least `length` characters (at least one); empty
    // once Done. It stays valid while this object lives.
    [[nodiscard]] std::u16string_view Next(std::size_t length);
    // All that is left, as one piece.
    [[nodiscard]] std::u16string_view Rest();

private:
    std::u16string m_strText;
    std::size_t m_nTaken = 0;
};
