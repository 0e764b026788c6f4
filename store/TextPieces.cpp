// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPieces.h"

#include <algorithm>

namespace {

// Hands out a long text piece by piece, resuming where the last piece ended. Next calls TakePart
// until the piece is long enough, and each call moves m_nTaken past one whole line or one bounded
// part of a longer line, so no character is lost or given twice.
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

bool IsBreak(char16_t c) {
    return c == LF || c == CR;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// Where a part of the line at `line` that goes on past LONGEST_LINE ends.
std::size_t PartLength(const char16_t* line) {
    constexpr std::size_t LONGEST = CTextPieces::LONGEST_LINE;
    // Tries the ends 1024 down to 897: with the last blank at index 1000 the part is 1001
    // characters long and keeps that blank.
    for (std::size_t end = LONGEST; end > LONGEST - CTextPieces::PART_SLACK; --end) {
        if (IsBlank(line[end - 1]))
            return end;
    }
    return IsHighSurrogate(line[LONGEST - 1]) ? LONGEST - 1 : LONGEST;
}

} // namespace

void CTextPieces::TakePart(std::u16string& piece) {
    const char16_t* text = m_strText.data();
    const std::size_t size = m_strText.size();
    const std::size_t limit = std::min(size, m_nTaken + LONGEST_LINE);
    std::size_t end = m_nTaken;
    while (end < limit && !IsBreak(text[end]))
        ++end;
    // The break may stand right at limit, so a line of exactly 1024 characters still counts as
    // whole and gets no PART_BREAK.
    if (end < size && IsBreak(text[end])) {
        // A whole line, with its break.
        end += text[end] == CR && end + 1 < size && text[end + 1] == LF ? 2 : 1;
    } else if (end < size) {
        // A line that goes on: its next part.
        end = m_nTaken + PartLength(text + m_nTaken);
        piece.append(text + m_nTaken, end - m_nTaken);
        piece.push_back(PART_BREAK);
        m_nTaken = end;
        return;
    }
    piece.append(text + m_nTaken, end - m_nTaken);
    m_nTaken = end;
}

std::u16string CTextPieces::Next(std::size_t length) {
    std::u16string piece;
    const std::size_t left = m_strText.size() - m_nTaken;
    piece.reserve(std::min(left + left / (LONGEST_LINE - PART_SLACK) + 1,
                           std::max<std::size_t>(length, 1) + LONGEST_LINE + 2));
    while (!Done() && piece.size() < std::max<std::size_t>(length, 1))
        TakePart(piece);
    return piece;
}

std::u16string CTextPieces::Rest() {
    // Each part takes at least 897 characters, so this length exceeds the rest with its
    // PART_BREAKs, and only Done ends the loop.
    return Next(m_strText.size() + m_strText.size() / (LONGEST_LINE - PART_SLACK) + 1);
}
