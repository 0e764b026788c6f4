// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <utility>

// A long text taken in pieces of whole lines, so that a text control can
// show its first lines before the rest is in. A piece holds at least the
// length asked for (unless less is left) and ends right after the next line
// break: LF, CR or CR LF, the breaks at which a text control starts a new
// line. A CR LF is never parted, so the pieces put in one after another give
// the same lines as the whole text at once.
//
// A line longer than LONGEST_LINE characters is taken as parts of at most
// that many, each but its last followed by PART_BREAK, and a piece may end
// after one: a text control lays a line out at a cost that grows with the
// square of its length (a line of a few MiB takes minutes), a part of a
// bounded length in no time. No message text holds PART_BREAK (U+2029, which
// Windows-1252 has not), so a control can tell the parts' breaks from the
// text's own. A part ends after the last blank of its last PART_SLACK
// characters where there is one, as wrapping would, and never inside a
// surrogate pair.
class CTextPieces {
public:
    static constexpr std::size_t LONGEST_LINE = 1024;
    static constexpr std::size_t PART_SLACK = 128;
    static constexpr char16_t PART_BREAK = u'\u2029';

    explicit CTextPieces(std::u16string text) : m_strText(std::move(text)) {}

    [[nodiscard]] bool Done() const { return m_nTaken == m_strText.size(); }
    // The next piece, of at least `length` characters (at least one); empty
    // once Done.
    [[nodiscard]] std::u16string Next(std::size_t length);
    // All that is left, as one piece.
    [[nodiscard]] std::u16string Rest();

private:
    // Appends the next line with its break, or the next part of a long line
    // and PART_BREAK.
    void TakePart(std::u16string& piece);

    std::u16string m_strText;
    std::size_t m_nTaken = 0;
};
