// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBody.h"

#include <cstdio>

namespace {

// Lines of a message hold at most 998 characters; quoted-printable ones 76.
constexpr std::size_t LONGEST_LINE = 998;
// The limit counts the "=" of a soft break too, so Put fills at most 75 columns with text.
constexpr std::size_t LONGEST_ENCODED_LINE = 76;

bool IsBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t';
}

} // namespace

void CLineFeeds::Convert(std::string_view text, std::string& out) {
    std::size_t i = 0;
    // A CR is written as a line feed as soon as it is met, even at the end of a piece, so an LF
    // that opens the next piece must be dropped: "a\r" then "\nb" gives "a\n" and "b", not an
    // empty line between them.
    if (m_bAfterCr && !text.empty() && text.front() == '\n')
        i = 1;
    // Set after the test above, which needs the state the piece before left. An empty piece
    // changes nothing, so a pair split around it still counts as one line end.
    if (!text.empty())
        m_bAfterCr = text.back() == '\r';
    while (i < text.size()) {
        const std::size_t cr = text.find('\r', i);
        if (cr == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, cr - i));
        out += '\n';
        i = cr + 1;
        if (i < text.size() && text[i] == '\n')
            ++i;
    }
}

std::string ToLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    CLineFeeds().Convert(text, out);
    return out;
}

void CBodyCheck::Add(std::string_view text) {
    // Branch-free over the bytes, so that the compiler can take many at once.
    unsigned bad = 0;
    for (const char c : text) {
        // Without the cast, bytes of UTF-8 sequences would be negative where char is signed, and
        // pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        bad |= static_cast<unsigned>((byte < 0x20) & (byte != '\t') & (byte != '\n')) |
               static_cast<unsigned>(byte == 0x7F);
    }
    m_nBad |= bad;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // The count runs on across pieces: 600 bytes and then 500 more without a line feed make a
        // line of 1100. The line feed itself is not counted, so 998 bytes pass and 999 do not.
        m_nLine += (end == std::string_view::npos ? text.size() : end) - start;
        m_bLongLine = m_bLongLine || m_nLine > LONGEST_LINE;
        if (end == std::string_view::npos)
            break;
        m_nLine = 0;
        start = end + 1;
    }
}

void CQuotedPrintable::Put(unsigned char byte, bool last, std::string& out) {
    const bool plain = (byte >= 0x21 && byte <= 0x7E && byte != '=') || (IsBlank(byte) && !last);
    char piece[4] = {static_cast<char>(byte), 0, 0, 0};
    if (!plain)
        std::snprintf(piece, sizeof piece, "=%02X", byte);
    // An escape is never split by a soft break. At column 73 a plain byte still fits (74), while
    // an escape (76) starts the next line.
    const std::size_t width = plain ? 1 : 3;
    // Room for a soft break's "=" at the end of the line.
    if (m_nColumn + width > LONGEST_ENCODED_LINE - 1) {
        out += "=\n";
        m_nColumn = 0;
    }
    out.append(piece, width);
    m_nColumn += width;
}

void CQuotedPrintable::Encode(std::string_view text, std::string& out) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A blank waits here until the byte after it is known, since only one before a line feed
        // is escaped: "a \n" becomes "a=20\n", "a b" stays. It has to go out before the new byte
        // does.
        if (m_nHeld >= 0)
            Put(static_cast<unsigned char>(m_nHeld), byte == '\n', out);
        m_nHeld = -1;
        if (byte == '\n') {
            out += '\n';
            m_nColumn = 0;
        } else if (IsBlank(byte)) {
            m_nHeld = byte;
        } else {
            Put(byte, false, out);
        }
    }
}

void CQuotedPrintable::Finish(std::string& out) {
    if (m_nHeld >= 0)
        Put(static_cast<unsigned char>(m_nHeld), true, out);
    m_nHeld = -1;
}

CMailBody EncodeMailBody(std::string utf8) {
    // Done before the check, so that both encodings end in a line feed; an empty text stays empty
    // and goes as 8bit.
    if (!utf8.empty() && utf8.back() != '\n')
        utf8 += '\n';
    CBodyCheck check;
    check.Add(utf8);
    if (!check.NeedsEncoding())
        return {"8bit", std::move(utf8)};
    std::string encoded;
    encoded.reserve(utf8.size() + utf8.size() / 8);
    CQuotedPrintable encoder;
    encoder.Encode(utf8, encoded);
    encoder.Finish(encoded);
    return {"quoted-printable", std::move(encoded)};
}
