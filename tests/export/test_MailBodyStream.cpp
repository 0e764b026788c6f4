// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"
#include "ExportStore.h"
#include "FolderMboxWriter.h"
#include "MailBody.h"
#include "MailBodyStream.h"
#include "MailFormatter.h"
#include "MboxWriter.h"
#include "MessageBody.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageIds.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr std::size_t PIECE = CMailBodyText::PIECE;

// A text longer than the export holds whole, of 16-byte lines that end in
// markers, with `bytes` written over it at each of the offsets.
std::string LongText(const std::string& bytes, const std::vector<std::size_t>& offsets) {
    std::string text;
    while (text.size() < HELD_TEXT_LENGTH + PIECE)
        text += "Line of text.@b\n";
    for (const std::size_t at : offsets)
        text.replace(at, bytes.size(), bytes);
    return text;
}

storewriter::Message HugeMessage(const std::string& text) {
    storewriter::Message message = storewriter::MakeMessage(
        "Huge", {"Ann", "70000,101"}, {"Bob", "71111,111"},
        storewriter::Stamp::At(1995, 8, 15, 14, 30), storewriter::Text::Raw(text));
    message.messageId = storewriter::Text::Raw("");
    return message;
}

// The cases meet the pieces' ends: a marker, a CR LF, a "From " line, a
// blank a quoted-printable line ends in, cut by a piece's end.
struct CBodyCase {
    const char* name;
    std::string text;
    const char* encoding;
};

std::vector<CBodyCase> BodyCases() {
    const std::vector<std::size_t> ends = {PIECE - 1, 2 * PIECE - 2, 3 * PIECE - 3};
    std::string oneLine(HELD_TEXT_LENGTH + 3 * PIECE / 2, 'w');
    for (std::size_t at = 7; at < oneLine.size(); at += 11)
        oneLine[at] = ' ';
    return {
        {"markers across the pieces' ends", LongText("", {}), "8bit"},
        {"a marker at each end", LongText("@b\n@b\r\n", ends), "8bit"},
        {"CR LF and lone CRs at each end", LongText("\r\n\r\r\n", ends), "8bit"},
        {"From lines at each end", LongText("@b\nFrom here\n>From there", ends), "8bit"},
        {"a control character", LongText("\x01 \t @b\n", ends), "quoted-printable"},
        {"one line of words", oneLine, "quoted-printable"},
        {"no line break at the end", LongText("", {}) + "the end", "8bit"},
    };
}

// What FormatMail makes of the text held whole.
CMailMessage WholeMail(const std::string& path) {
    CMessageFile file(path);
    const CMessageHeader header(file);
    const CMessageDetails details(file);
    return FormatMail(header, details, path);
}

TEST(MailBodyStreamTest, PiecesMakeTheBodyOfTheWholeText) {
    for (const CBodyCase& c : BodyCases()) {
        SCOPED_TRACE(c.name);
        const CTempDir dir;
        const std::string path = (dir.Path() / "huge.plx").string();
        storewriter::WriteMessageFile(path, HugeMessage(c.text));
        const CMailMessage whole = WholeMail(path);
        ASSERT_NE(whole.m_strHeaders.find(std::string("Transfer-Encoding: ") + c.encoding),
                  std::string::npos);

        CMessageFile file(path);
        const CMessageHeader header(file);
        const CMessageDetails details(file, EPartContents::LoadHeldText);
        const CMessagePart& text = *details.m_parts.at(0);
        ASSERT_EQ(text.m_pContent, nullptr) << "too long to be held";
        const CBodySurvey survey =
            SurveyMailBody(file, text.m_nContentOffset, text.m_dwLength, HeadFingerprint(header));
        EXPECT_EQ(survey.m_bQuoted, std::string(c.encoding) == "quoted-printable");
        EXPECT_EQ(MessageIdOf("", survey.m_nFingerprint), whole.m_strMessageId);
        EXPECT_EQ(FormatMailHead(header, path, whole.m_strMessageId, c.encoding).m_strHeaders,
                  whole.m_strHeaders);

        CMailBodyLines lines(file, text.m_nContentOffset, text.m_dwLength, survey.m_bQuoted);
        std::string body;
        int pieces = 0;
        for (std::string piece; lines.Next(piece); ++pieces) {
            ASSERT_EQ(piece.back(), '\n') << "whole lines";
            body += piece;
        }
        EXPECT_GT(pieces, 4);
        EXPECT_TRUE(body == whole.m_strBody) << "the same bytes";
    }
}

// A text surveyed as going without quoted-printable that then needs it has
// changed since: no line of it is given as it is.
TEST(MailBodyStreamTest, ATextThatChangedSinceItsSurveyIsAFailure) {
    const CTempDir dir;
    const std::string path = (dir.Path() / "huge.plx").string();
    storewriter::WriteMessageFile(path, HugeMessage(LongText("\x01", {2 * PIECE})));
    CMessageFile file(path);
    const CMessageHeader header(file);
    const CMessageDetails details(file, EPartContents::Locate);
    const CMessagePart& text = *details.m_parts.at(0);
    CMailBodyLines lines(file, text.m_nContentOffset, text.m_dwLength, false);
    std::string piece;
    EXPECT_TRUE(lines.Next(piece));
    EXPECT_TRUE(lines.Next(piece));
    try {
        (void)lines.Next(piece);
        ADD_FAILURE() << "no failure";
    } catch (const CMessageFileError& error) {
        EXPECT_EQ(error.Reason(), "changed while it was exported");
    }
}

// Each writer writes such a message as it writes one held whole.
TEST(MailBodyStreamTest, EveryExportWritesTheSameBytesAsOfATextHeldWhole) {
    const std::string text = LongText("@b\nFrom here \x01\r", {PIECE - 1, 2 * PIECE - 3});
    CExportStore store;
    store.Write("FCABINET/basket.in/huge.plx", HugeMessage(text));
    const std::string path = store.Path("FCABINET/basket.in/huge.plx");
    const CMailMessage mail = WholeMail(path);
    std::string crLf;
    for (const char c : mail.m_strHeaders + mail.m_strBody)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct {
        const char* command;
        const char* file; // the file of the message; empty for the one file
        std::string bytes;
    } cases[] = {
        {"mbox", "", ShapeMboxMessage(mail)},
        {"thunderbird", "In-Basket", ShapeThunderbirdMessage(mail)},
        {"maildir", "In-Basket/cur", mail.m_strHeaders + mail.m_strBody},
        {"eml", ".", crLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string out = store.Dir() + "/out." + c.command;
        EXPECT_EQ(store.Run({c.command, out}), EXPORT_FILES_SKIPPED) << store.Err();
        std::string found;
        if (std::string(c.file).empty() || std::filesystem::is_regular_file(out + "/" + c.file)) {
            found = FileBytes(std::string(c.file).empty() ? out : out + "/" + c.file);
        } else {
            // The one of the folder's files that holds it.
            for (const auto& entry : std::filesystem::directory_iterator(out + "/" + c.file)) {
                std::string bytes = FileBytes(entry.path().string());
                if (bytes.find("Subject: Huge") != std::string::npos)
                    found = std::move(bytes);
            }
        }
        const bool whole = std::string(c.file).empty() || std::string(c.command) == "thunderbird"
                               ? found.find(c.bytes) != std::string::npos
                               : found == c.bytes;
        EXPECT_TRUE(whole) << "the message's bytes, " << found.size() << " of them";
    }
}

} // namespace

namespace {

// A message of a 64 MiB text exported by the program in an address space
// that holds only part of it beside the program itself (one thread, one
// heap), in each format: its body is written in pieces as it is read.
TEST(MailBodyStreamTest, ALongTextIsExportedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit";
#endif
    std::string text;
    while (text.size() < (64U << 20))
        text += "Line of text.@b\n";
    CExportStore store;
    store.Write("FCABINET/basket.in/huge.plx", HugeMessage(text));
    // About 50 MB of it the program takes with nothing to export; a text
    // held whole would need five times its length.
    const std::string limits = "QUORVINE_SCAN_THREADS=1 MALLOC_ARENA_MAX=1 prlimit --as=120000000";
    for (const char* command : {"mbox", "maildir", "eml", "thunderbird"}) {
        SCOPED_TRACE(command);
        const CCommandResult result =
            RunProgram(store.Dir(), std::string(command) + " out." + command, limits);
        EXPECT_EQ(result.exitCode, EXPORT_FILES_SKIPPED) << result.errors;
        EXPECT_NE(result.errors.find("5 exported"), std::string::npos) << result.errors;
    }
}

} // namespace
