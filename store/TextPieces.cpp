// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPieces.h"

#include <algorithm>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

} // namespace

// Gives at least length characters, if that many are left, and runs on through the next line
// break, keeping CR LF together: from "ab\r\ncd", Next(1) gives "ab\r\n". A length of 0 counts as
// 1, which keeps the subtraction from wrapping.
std::u16string_view CTextPieces::Next(std::size_t length) {
    const std::size_t size = m_strText.size();
    // The piece's last character is the first line break from here on.
    std::size_t end = std::min(m_nTaken + std::max<std::size_t>(length, 1) - 1, size);
    while (end < size && m_strText[end] != LF && m_strText[end] != CR)
        ++end;
    if (end < size && m_strText[end] == CR && end + 1 < size && m_strText[end + 1] == LF)
        ++end;
    // Steps past the line break; the limit serves a text that ends without one.
    end = std::min(end + 1, size);
    const std::u16string_view piece(m_strText.data() + m_nTaken, end - m_nTaken);
    m_nTaken = end;
    return piece;
}

// Marks the whole text as taken, so a later Next or Rest gives an empty piece.
std::u16string_view CTextPieces::Rest() {
    const std::u16string_view rest(m_strText.data() + m_nTaken, m_strText.size() - m_nTaken);
    m_nTaken = m_strText.size();
    return rest;
}
