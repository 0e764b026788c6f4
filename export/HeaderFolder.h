// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One header field of an exported message, built token by token and folded
// between tokens so that its lines stay within 78 characters. A token is
// never split: one longer than a line (an address, a path written plain)
// gets a line of its own, and the caller keeps tokens under the hard limit
// of 998.
class CHeaderFolder {
public:
    // The field starts "Name:".
    explicit CHeaderFolder(std::string_view name);

    // The token after a blank on this line, or on a new one when it would
    // not fit. The first token always stands on the name's line.
    void Add(std::string_view token);
    // UTF-8 text (not empty) as encoded words (RFC 2047, base64), each holding whole
    // characters and fitting its line; suffix (such as ",") is added to the
    // last one.
    void AddEncodedWords(std::string_view utf8, std::string_view suffix = {});
    // The next token starts a new line (none before the first token).
    void Break() { m_bBreak = !m_bEmpty; }

    // Some line is longer than 78 characters.
    [[nodiscard]] bool Overlong() const { return m_bOverlong; }
    // The field, ending in a line feed.
    [[nodiscard]] std::string Text() const { return m_text + "\n"; }

private:
    // Columns left on this line after a blank.
    [[nodiscard]] std::size_t Room() const;

    std::string m_text;
    std::size_t m_nLineStart = 0;
    bool m_bEmpty = true; // no token yet
    bool m_bBreak = false;
    bool m_bOverlong = false;
};
