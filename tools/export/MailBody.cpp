/*
 * Prepares message text for a mail body. ToLineFeeds has to run first, because a carriage return
 * left in the text counts as a control character and forces encoding. EncodeMailBody then keeps
 * the text as it is where mail allows that, and otherwise encodes all of it line by line as
 * quoted-printable.
 */
#include "MailBody.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lines of a message hold at most 998 characters; quoted-printable ones 76.
constexpr std::size_t kLongestLine = 998;
constexpr std::size_t kLongestEncodedLine = 76;

bool NeedsEncoding(const std::string& text) {
    std::size_t lineLength = 0;
    for (const char c : text) {
        if (c == '\n') {
            lineLength = 0;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Lengths are counted in bytes: a line of 998 passes, the 999th byte forces encoding.
        if ((byte < 0x20 && c != '\t') || byte == 0x7F || ++lineLength > kLongestLine)
            return true;
    }
    return false;
}

std::string QuotedPrintableLine(const std::string& line) {
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // A space or tab at the end of a line is encoded, since mail systems may strip it.
        const bool last = i + 1 == line.size();
        const bool plain = (byte >= 0x21 && byte <= 0x7E && byte != '=') ||
                           ((byte == ' ' || byte == '\t') && !last);
        char piece[4] = {static_cast<char>(byte), 0, 0, 0};
        if (!plain)
            std::snprintf(piece, sizeof piece, "=%02X", byte);
        const std::size_t width = plain ? 1 : 3;
        // Room for a soft break's "=" at the end of the line.
        if (column + width > kLongestEncodedLine - 1) {
            out += "=\n";
            column = 0;
        }
        out.append(piece, width);
        column += width;
    }
    return out;
}

} // namespace

// Both CR LF and a lone CR become one line feed: "a\r\nb\rc" gives "a\nb\nc".
std::string ToLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

CMailBody EncodeMailBody(const std::string& utf8) {
    std::string text = utf8;
    // The loop below relies on this last line feed: find succeeds for every line. Empty text stays
    // empty.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    if (!NeedsEncoding(text))
        return {"8bit", text};
    std::string encoded;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        encoded += QuotedPrintableLine(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return {"quoted-printable", encoded};
}
