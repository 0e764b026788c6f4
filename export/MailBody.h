// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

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
