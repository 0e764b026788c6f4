// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeaderFolder.h"

#include <algorithm>

namespace {

// RFC 5322: lines should hold at most 78 characters.
constexpr std::size_t LINE_LENGTH = 78;
// An encoded word holds at most 75 characters, 12 of them its frame: at
// most 45 bytes of text, 60 characters of base64.
constexpr std::size_t FRAME = 12;
constexpr std::size_t MOST_WORD_BYTES = 45;
// Less room than this and a word goes onto the next line: room for a
// character of four bytes.
constexpr std::size_t LEAST_ROOM = FRAME + 8;

constexpr std::string_view BASE64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (std::size_t k = 0; k < 3; ++k)
            value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? BASE64[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// How many bytes of text an encoded word of at most room characters holds.
std::size_t WordBytes(std::size_t room) {
    return room < FRAME + 4 ? 0 : std::min(MOST_WORD_BYTES, (room - FRAME) / 4 * 3);
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

CHeaderFolder::CHeaderFolder(std::string_view name) : m_text(name) {
    m_text += ':';
}

std::size_t CHeaderFolder::Room() const {
    const std::size_t used = m_text.size() - m_nLineStart + 1;
    return used >= LINE_LENGTH ? 0 : LINE_LENGTH - used;
}

void CHeaderFolder::Add(std::string_view token) {
    if (!m_bEmpty && (m_bBreak || token.size() > Room())) {
        m_text += '\n';
        m_nLineStart = m_text.size();
    }
    m_text += ' ';
    m_text += token;
    m_bEmpty = false;
    m_bBreak = false;
    m_bOverlong = m_bOverlong || m_text.size() - m_nLineStart > LINE_LENGTH;
}

void CHeaderFolder::AddEncodedWords(std::string_view utf8, std::string_view suffix) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (Room() < LEAST_ROOM + suffix.size())
            Break();
        const std::size_t room = m_bBreak ? LINE_LENGTH - 1 : Room();
        const std::size_t left = utf8.size() - at;
        std::size_t take = std::min(left, WordBytes(room));
        if (take == left) {
            // The last word carries the suffix too; what does not fit with
            // it goes on into one more word.
            take = std::min(take, WordBytes(room > suffix.size() ? room - suffix.size() : 0));
        }
        std::size_t end = at + std::max<std::size_t>(take, 1);
        while (end < utf8.size() && end > at + 1 && IsContinuation(utf8[end]))
            --end;
        const bool last = end == utf8.size();
        Add("=?UTF-8?B?" + Base64(utf8.substr(at, end - at)) +
            "?=" + (last ? std::string(suffix) : std::string()));
        at = end;
    }
}
