// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as lines that end in a line feed alone: CR LF and a lone CR each
// become LF.
[[nodiscard]] std::string ToLineFeeds(const std::string& text);

// A body ready for the message: the text (UTF-8, LF line ends) itself when
// every line is short and free of control characters, else quoted-printable.
struct CMailBody {
    std::string m_strTransferEncoding; // "8bit" or "quoted-printable"
    std::string m_strText;             // ends in a line feed unless empty
};

[[nodiscard]] CMailBody EncodeMailBody(std::string utf8);

// The pieces of a body that is written as it is read, each one the same as
// the whole text at once would give, wherever the pieces end.

// ToLineFeeds of a text in pieces.
class CLineFeeds {
public:
    void Convert(std::string_view text, std::string& out);

private:
    bool m_bAfterCr = false; // an LF that starts the next piece is its pair
};

// Whether a text given in pieces needs quoted-printable: a control
// character other than tab and LF, or a line longer than 998 bytes.
class CBodyCheck {
public:
    void Add(std::string_view text);
    [[nodiscard]] bool NeedsEncoding() const { return m_nBad != 0 || m_bLongLine; }

private:
    unsigned m_nBad = 0;
    std::size_t m_nLine = 0; // bytes of the line not ended yet
    bool m_bLongLine = false;
};

// Quoted-printable lines of a text given in pieces (LF line ends), at most
// 76 characters each with soft breaks, a blank at a line's end encoded.
class CQuotedPrintable {
public:
    void Encode(std::string_view text, std::string& out);
    // After the last piece: a blank that ended the text.
    void Finish(std::string& out);

private:
    void Put(unsigned char byte, bool last, std::string& out);

    std::size_t m_nColumn = 0;
    int m_nHeld = -1; // a blank not yet known to end its line
};
