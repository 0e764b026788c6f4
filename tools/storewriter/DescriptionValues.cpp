// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescriptionValues.h"

#include "StoreWriterError.h"

#include <algorithm>
#include <limits>

namespace storewriter::description {

namespace {

// Turns the value part of a description line into numbers, byte lists, texts, addresses and length
// lies. The public readers work on string views and share Trim, Number and QuotedText, so blanks,
// digits and escapes follow the same rules in each form. Malformed input ends in a
// StoreWriterError that quotes or names the problem. QuotedText reports where it stopped through
// its position argument, which lets its callers decide what may follow the closing quote.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at value[at] (the opening quote); moves `at`
// past the closing quote.
Text QuotedText(std::string_view value, std::size_t& at) {
    std::string bytes;
    // Converting byte by byte would split characters that take several UTF-8 bytes, so plain
    // characters collect here until an escape or the closing quote.
    std::string utf8; // the run since the last escape, converted as one piece
    auto flush = [&] {
        bytes += Text(utf8).bytes;
        utf8.clear();
    };
    ++at;
    while (at < value.size()) {
        const char c = value[at++];
        if (c == '"') {
            flush();
            return Text::Raw(std::move(bytes));
        }
        if (c != '\\') {
            utf8.push_back(c);
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (at >= value.size())
            break;
        const char e = value[at++];
        switch (e) {
        case '\\':
        case '"':
            utf8.push_back(e);
            break;
        case 'r':
            utf8.push_back('\r');
            break;
        case 'n':
            utf8.push_back('\n');
            break;
        case 't':
            utf8.push_back('\t');
            break;
        case 'x': {
            // Both positions are checked against the end first, so a value that stops after \x or
            // after one digit throws instead of reading past it.
            const int high = at < value.size() ? HexDigit(value[at]) : -1;
            const int low = at + 1 < value.size() ? HexDigit(value[at + 1]) : -1;
            if (high < 0 || low < 0)
                throw StoreWriterError("\\x must be followed by two hexadecimal digits");
            at += 2;
            // The pending run goes out first to keep the order; the raw byte then bypasses the
            // conversion. In "a\xE9b", a is flushed, E9 is appended as it is, and b starts a new
            // run.
            flush();
            bytes.push_back(static_cast<char>(high * 16 + low));
            break;
        }
        default:
            throw StoreWriterError(std::string("unknown escape \\") + e +
                                   " in a quoted text (known: \\\\ \\\" \\r \\n \\t \\xHH)");
        }
    }
    throw StoreWriterError("the quoted text has no closing double quote");
}

Text TextPiece(std::string_view piece) {
    if (!piece.empty() && piece.front() == '"') {
        std::size_t at = 0;
        Text text = QuotedText(piece, at);
        if (!Trim(piece.substr(at)).empty())
            throw StoreWriterError("unexpected text after the closing double quote: \"" +
                                   std::string(Trim(piece.substr(at))) + "\"");
        return text;
    }
    return Text(std::string(piece));
}

} // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Signs, blanks and empty tokens are refused, since anything that is not a digit of the base
// fails. The name in `what` only serves the error text.
std::uint64_t Number(std::string_view token, std::uint64_t most, const char* what) {
    auto fail = [&]() -> std::uint64_t {
        throw StoreWriterError(std::string("expected ") + what + " as a number from 0 to " +
                               std::to_string(most) + ", found \"" + std::string(token) + "\"");
    };
    std::string_view digits = token;
    int base = 10;
    // A bare "0x" is too short to count as a prefix, so it is read as decimal and fails at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return fail();
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return fail();
        // Tests for overflow before multiplying, as a wrapped value could slip under `most`. With
        // base 10, 1844674407370955161 may still take the digit 5, giving the 64-bit maximum, but
        // not 6.
        if (value > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(digit)) /
                        static_cast<unsigned>(base))
            return fail();
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (value > most)
        return fail();
    return value;
}

std::vector<std::uint8_t> ByteList(std::string_view value, const char* what) {
    std::vector<std::uint8_t> bytes;
    for (const std::string_view token : Tokens(value))
        bytes.push_back(static_cast<std::uint8_t>(Number(token, 0xFF, what)));
    return bytes;
}

Text TextValue(std::string_view value) {
    return TextPiece(Trim(value));
}

Address AddressValue(std::string_view value) {
    value = Trim(value);
    Address address;
    std::string_view rest;
    if (!value.empty() && value.front() == '"') {
        // A quoted name is read to its closing quote, so it may itself contain '<'.
        std::size_t at = 0;
        address.name = QuotedText(value, at);
        rest = Trim(value.substr(at));
    } else {
        // Without quotes the first '<' ends the name. With none, substr takes the whole value as
        // the name and the address stays empty.
        const std::size_t open = value.find('<');
        address.name = Text(std::string(Trim(value.substr(0, open))));
        rest = open == std::string_view::npos ? std::string_view{} : value.substr(open);
    }
    if (rest.empty())
        return address;
    // A lone "<" fails here because its last character is not '>', so the subtraction of 2 below
    // cannot wrap.
    if (rest.front() != '<' || rest.back() != '>')
        throw StoreWriterError("expected Name <address>, found \"" + std::string(value) + "\"");
    address.address = TextPiece(Trim(rest.substr(1, rest.size() - 2)));
    return address;
}

LengthLie LengthLieValue(std::string_view value) {
    value = Trim(value);
    // The sign selects the meaning: "5" claims exactly 5 bytes, while "+5" and "-5" move the true
    // length.
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        const auto by = static_cast<int>(Number(value.substr(1), 0xFFFF, "a length change"));
        return LengthLie::By(value.front() == '-' ? -by : by);
    }
    return LengthLie::Exactly(static_cast<std::uint16_t>(Number(value, 0xFFFF, "a length")));
}

// The tokens are views into `value`, so its characters must outlive them.
std::vector<std::string_view> Tokens(std::string_view value) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (true) {
        while (at < value.size() && IsSpace(value[at]))
            ++at;
        if (at >= value.size())
            return tokens;
        const std::size_t start = at;
        bool quoted = false;
        while (at < value.size() && (quoted || !IsSpace(value[at]))) {
            // Skips the escaped character too, so that \" does not end the quoted text. Outside
            // quotes a backslash is ordinary.
            if (value[at] == '\\' && quoted)
                ++at;
            else if (value[at] == '"')
                quoted = !quoted;
            ++at;
        }
        // A backslash at the very end of an open quote moves `at` one past the size, hence the
        // min. An unclosed quote makes the rest of the value one token.
        tokens.push_back(value.substr(start, std::min(at, value.size()) - start));
    }
}

} // namespace storewriter::description
