// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBodyStream.h"

#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageIds.h"
#include "Win1252.h"

#include <algorithm>

namespace {

// Reads a long message text from its file in pieces and turns it into body lines without holding
// it whole. The text is read twice: SurveyMailBody goes through it first to settle the encoding
// and the fingerprint, then CMailBodyLines goes through it again with that encoding and hands out
// whole lines. Both draw on CMailBodyText, which converts the bytes to UTF-8 with LF line ends and
// carries its state from one piece to the next.
constexpr const char* CONTENT = "a part's content";

} // namespace

CMailBodyText::CMailBodyText(CMessageFile& file, std::uint64_t offset, std::uint32_t length)
    : m_file(file), m_nOffset(offset), m_nLeft(length),
      m_pPiece(std::make_unique_for_overwrite<char[]>(PIECE)) {}

bool CMailBodyText::Next(std::string& text) {
    if (m_bDone)
        return false;
    std::string converted;
    if (m_nLeft > 0) {
        const std::size_t count = std::min<std::size_t>(m_nLeft, PIECE);
        // Each call seeks to its own offset, so other reads of the same file between two calls do
        // no harm.
        m_file.SeekToBegin(m_nOffset, CONTENT);
        m_file.ReadStraight(m_pPiece.get(), count, CONTENT);
        m_nOffset += count;
        m_nLeft -= static_cast<std::uint32_t>(count);
        m_converter.Convert(m_pPiece.get(), count, converted);
    }
    // Reached once, also for a text of length zero, so that the converter is always finished and
    // what it gives then joins the last piece.
    if (m_nLeft == 0) {
        m_converter.Finish(converted);
        m_bDone = true;
    }
    text.clear();
    // The result can be empty though the call returns true, for instance when the piece is just
    // the LF of a CR LF pair. Callers must go by the return value, not by the text.
    m_lineFeeds.Convert(Win1252ToUtf8(converted), text);
    return true;
}

CBodySurvey SurveyMailBody(CMessageFile& file, std::uint64_t offset, std::uint32_t length,
                           std::uint64_t before) {
    CMailBodyText text(file, offset, length);
    CBodyCheck check;
    CBodySurvey survey{false, before};
    for (std::string piece; text.Next(piece);) {
        check.Add(piece);
        // Each result is the start value for the next piece, beginning with the fingerprint of the
        // texts before the body.
        survey.m_nFingerprint = ContentFingerprint(piece, survey.m_nFingerprint);
    }
    survey.m_bQuoted = check.NeedsEncoding();
    return survey;
}

CMailBodyLines::CMailBodyLines(CMessageFile& file, std::uint64_t offset, std::uint32_t length,
                               bool quoted)
    : m_file(file), m_text(file, offset, length), m_bQuoted(quoted) {}

void CMailBodyLines::Put(std::string_view text, std::string& out) {
    if (m_bQuoted) {
        m_encoder.Encode(text, out);
        return;
    }
    // Unquoted lines are never longer than a message line may be, which
    // also bounds the line held back for its end.
    m_check.Add(text);
    // Tested before the append, so that no piece that breaks the 8bit rules is handed out.
    if (m_check.NeedsEncoding())
        throw CMessageFileError(m_file.Path(), "changed while it was exported");
    out.append(text);
}

bool CMailBodyLines::Next(std::string& lines) {
    std::string text;
    while (!m_bDone) {
        std::string body = std::move(m_strPartLine);
        if (m_text.Next(text)) {
            // An empty piece says nothing about the line end, and back() on it would be undefined.
            if (!text.empty())
                m_bEndsLine = text.back() == '\n';
            Put(text, body);
        } else {
            // The missing line feed goes through Put like any text, so that the encoder sees a
            // blank before it as the last of its line. EncodeMailBody does the same for a text
            // held whole.
            if (!m_bEndsLine)
                Put("\n", body);
            if (m_bQuoted)
                m_encoder.Finish(body);
            m_bDone = true;
        }
        // Whole lines go; the start of one waits for its end.
        const std::size_t end = m_bDone ? body.size() : body.rfind('\n') + 1;
        // Without a line feed in body, rfind gives npos, and npos + 1 wraps to 0: everything is
        // kept and the loop reads on. With "ab\ncd" end is 3, "ab\n" goes out and "cd" waits.
        m_strPartLine.assign(body, end, std::string::npos);
        if (end > 0) {
            body.resize(end);
            lines = std::move(body);
            return true;
        }
    }
    return false;
}
