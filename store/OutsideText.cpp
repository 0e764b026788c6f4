// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutsideText.h"

#include "Utf8.h"

#include <cstdint>
#include <vector>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t FIRST_STRONG_ISOLATE = 0x2068;
constexpr char32_t POP_ISOLATE = 0x2069;

// The code point at text[at], moving at past it; a byte that does not start
// a whole, shortest, valid sequence is one U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const std::size_t length = Utf8CharLength(text, at);
    if (length == 0) {
        ++at;
        return REPLACEMENT;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's payload: all 7 bits of ASCII, fewer the longer the sequence.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    at += length;
    return point;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// What ends a paragraph for the bidirectional algorithm, and with it every
// isolate: each line is isolated on its own.
bool EndsParagraph(char32_t point) {
    return point == '\n' || point == '\r' || (point >= 0x1C && point <= 0x1E) || point == 0x85 ||
           point == 0x2029;
}

bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

bool OpensIsolate(char32_t point) {
    return point >= 0x2066 && point <= 0x2068; // LRI, RLI, FSI
}

// One line, isolated and balanced.
void AppendIsolated(std::string& out, const std::vector<char32_t>& line) {
    if (line.empty())
        return;
    int open = 0;
    int strayPops = 0;
    for (const char32_t point : line) {
        if (OpensIsolate(point))
            ++open;
        else if (point == POP_ISOLATE && open > 0)
            --open;
        else if (point == POP_ISOLATE)
            ++strayPops;
    }
    for (int i = 0; i <= strayPops; ++i)
        AppendUtf8(out, FIRST_STRONG_ISOLATE);
    for (const char32_t point : line)
        AppendUtf8(out, point);
    for (int i = 0; i <= open; ++i)
        AppendUtf8(out, POP_ISOLATE);
}

} // namespace

std::string ShownAsIs(std::string_view utf8, EShownIn where) {
    std::string out;
    std::vector<char32_t> line;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t point = NextCodePoint(utf8, at);
        if (where == EShownIn::Title && IsControl(point))
            point = ' ';
        if (EndsParagraph(point)) {
            AppendIsolated(out, line);
            line.clear();
            AppendUtf8(out, point);
        } else {
            line.push_back(point);
        }
    }
    AppendIsolated(out, line);
    return out;
}
