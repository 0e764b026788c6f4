// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBody.h"

#include <cstdio>

namespace {

// Lines of a message hold at most 998 characters; quoted-printable ones 76.
constexpr std::size_t LONGEST_LINE = 998;
constexpr std::size_t LONGEST_ENCODED_LINE = 76;

// True when the text holds a control byte other than tab and line feed, or a line of more than 998
// bytes. Bytes from 0x80 up pass, since 8bit carries UTF-8 as it is.
bool NeedsEncoding(const std::string& text) {
    // Branch-free over the bytes, so that the compiler can take many at once.
    unsigned bad = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        bad |= static_cast<unsigned>((byte < 0x20) & (byte != '\t') & (byte != '\n')) |
               static_cast<unsigned>(byte == 0x7F);
    }
    if (bad != 0)
        return true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if ((end == std::string::npos ? text.size() : end) - start > LONGEST_LINE)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Takes one line without its line feed. A blank or tab at the very end is escaped, because
// trailing white space can be lost on the way: "a=b " becomes "a=3Db=20".
std::string QuotedPrintableLine(const std::string& line) {
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        const bool plain = (byte >= 0x21 && byte <= 0x7E && byte != '=') ||
                           ((byte == ' ' || byte == '\t') && !last);
        char piece[4] = {static_cast<char>(byte), 0, 0, 0};
        if (!plain)
            std::snprintf(piece, sizeof piece, "=%02X", byte);
        // An escape is never split. At column 73 its three characters would reach 76, over the 75
        // allowed, so the soft break comes first.
        const std::size_t width = plain ? 1 : 3;
        // Room for a soft break's "=" at the end of the line.
        if (column + width > LONGEST_ENCODED_LINE - 1) {
            out += "=\n";
            column = 0;
        }
        out.append(piece, width);
        column += width;
    }
    return out;
}

} // namespace

// Copies the stretches between carriage returns whole: "a\r\nb\rc" becomes "a\nb\nc".
std::string ToLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t cr = text.find('\r', i);
        if (cr == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, cr - i);
        out += '\n';
        i = cr + 1;
        // The pair's line feed has already been written for its carriage return.
        if (i < text.size() && text[i] == '\n')
            ++i;
    }
    return out;
}

CMailBody EncodeMailBody(std::string utf8) {
    // The encoding loop relies on this: with a line feed at the end, each find succeeds and end is
    // never npos. Empty text stays empty and goes out as 8bit.
    if (!utf8.empty() && utf8.back() != '\n')
        utf8 += '\n';
    if (!NeedsEncoding(utf8))
        return {"8bit", std::move(utf8)};
    std::string encoded;
    std::size_t start = 0;
    while (start < utf8.size()) {
        const std::size_t end = utf8.find('\n', start);
        encoded += QuotedPrintableLine(utf8.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return {"quoted-printable", std::move(encoded)};
}
