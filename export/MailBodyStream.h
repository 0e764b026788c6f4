// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailBody.h"
#include "MessageText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CMessageFile;

// The body of a message whose text is too long to be held whole
// (HELD_TEXT_LENGTH, MessageDetails.h), read from its file PIECE bytes at a
// time and made into what FormatMail makes of a text held whole, the same
// bytes: memory for a few pieces, whatever the text's length.

// The text the body is made of: the text the viewer shows, in UTF-8 with LF
// line ends.
class CMailBodyText {
public:
    static constexpr std::size_t PIECE = 256 * 1024;

    // The message text of `length` bytes at `offset` in the open file.
    CMailBodyText(CMessageFile& file, std::uint64_t offset, std::uint32_t length);

    // The next piece of it, false after the last. Throws CMessageFileError
    // when the file no longer holds the text.
    bool Next(std::string& text);

private:
    CMessageFile& m_file;
    std::uint64_t m_nOffset;
    std::uint32_t m_nLeft;
    bool m_bDone = false;
    CMessageTextConverter m_converter;
    CLineFeeds m_lineFeeds;
    std::unique_ptr<char[]> m_pPiece;
};

// What a first reading of the text tells: whether the body needs
// quoted-printable (EncodeMailBody), and the fingerprint of the texts before
// it (`before`) taken on over it.
struct CBodySurvey {
    bool m_bQuoted = false;
    std::uint64_t m_nFingerprint = 0;
};
[[nodiscard]] CBodySurvey SurveyMailBody(CMessageFile& file, std::uint64_t offset,
                                         std::uint32_t length, std::uint64_t before);

// The body as the message carries it, in pieces of whole lines: the text
// itself or quoted-printable, ending in a line feed unless empty.
class CMailBodyLines {
public:
    // quoted as SurveyMailBody found it.
    CMailBodyLines(CMessageFile& file, std::uint64_t offset, std::uint32_t length, bool quoted);

    // The next lines, false after the last. Throws CMessageFileError as
    // CMailBodyText does, and when the text no longer goes without
    // quoted-printable: the file changed since it was surveyed.
    bool Next(std::string& lines);

private:
    // Appends the body's bytes for a piece of the text.
    void Put(std::string_view text, std::string& out);

    CMessageFile& m_file;
    CMailBodyText m_text;
    bool m_bQuoted;
    CQuotedPrintable m_encoder;
    CBodyCheck m_check;
    bool m_bEndsLine = true; // the text so far is empty or ends in a line feed
    bool m_bDone = false;
    std::string m_strPartLine; // the start of a line whose end is to come
};
