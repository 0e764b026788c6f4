// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCeiling.h"
#include "BodyText.h"
#include "MessageFile.h"
#include "MessageFileWriter.h"
#include "SampleMessage.h"
#include "TestFiles.h"
#include "ViewerContents.h"

#include <gtest/gtest.h>

namespace {

using storewriter::Address;
using storewriter::Message;

// Writes the message, reads it back as the viewer does and builds its texts.
CViewerContents ContentsOf(const Message& message) {
    const CTempDir dir;
    const std::string path = (dir.Path() / "m.plx").string();
    storewriter::WriteMessageFile(path, message);
    CMessageFile file(path);
    const CMessageHeader header(file);
    // The part contents are left at the constructor's default here; the test of huge texts asks
    // for LoadShown instead.
    const CMessageDetails details(file);
    return MakeViewerContents(header, details);
}

// A text longer than the viewer shows is read only as far as it is shown: its
// first SHOWN_TEXT_LENGTH bytes, less a marker cut off there, and the rest
// counted as left out. The one array the reader allocates for the text is
// never larger than what it shows.
TEST(ViewerContents, AHugeTextShowsItsStartAndCountsTheRest) {
    constexpr std::uint64_t SHOWN = SHOWN_TEXT_LENGTH;
    // 2 * 2^30 = 2147483648 bytes. The ULL suffix matters, since the value does not fit a 32-bit
    // int.
    constexpr std::uint64_t HUGE_LENGTH = 2ULL << 30;
    // With an @ as the last byte shown, the b after it is beyond the cut: the @ is dropped, the
    // body has SHOWN - 1 characters, and the @ and the b are the 2 bytes left out. A marker that
    // starts at SHOWN - 3 is read whole: its three bytes become two characters, so the body is one
    // short of SHOWN although no byte before the cut counts as left out.
    const struct {
        const char* name;
        std::uint64_t length;
        // Pieces of text at their offsets; the remainder of the file's text is left sparse.
        std::vector<CTextBytes> bytes;
        std::size_t body;      // characters
        std::uint64_t leftOut; // bytes
    } cases[] = {
        {"a claimed 2 GiB", HUGE_LENGTH, {{0, "Start"}}, SHOWN, HUGE_LENGTH - SHOWN},
        {"exactly as long as shown", SHOWN, {{SHOWN - 1, "!"}}, SHOWN, 0},
        {"one byte more", SHOWN + 1, {}, SHOWN, 1},
        {"an at sign at the cut", SHOWN + 1, {{SHOWN - 1, "@b"}}, SHOWN - 1, 2},
        {"a marker's at sign and b at the cut",
         HUGE_LENGTH,
         {{SHOWN - 2, "@b\n"}},
         SHOWN - 2,
         HUGE_LENGTH - SHOWN + 2},
        {"a marker whole before the cut",
         HUGE_LENGTH,
         {{SHOWN - 3, "@b\n"}},
         SHOWN - 1,
         HUGE_LENGTH - SHOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTempDir dir;
        const std::string path = WriteSparseMessage(dir, "huge.plx", c.length, c.bytes);
        // The skip returns from the test, so the cases after this one are not run either.
        if (path.empty())
            GTEST_SKIP() << "the temporary directory keeps no sparse files";
        // Set before the file is opened, so all the reading is under it, and lifted at the end of
        // each round. An array of SHOWN + 1 bytes is still granted, one of SHOWN + 2 throws
        // std::bad_alloc. Strings allocate through the plain operator new and are not limited.
        const CAllocationCeiling ceiling(SHOWN + 1);
        CMessageFile file(path);
        const CMessageHeader header(file);
        const CMessageDetails details(file, EPartContents::LoadShown);
        const CViewerContents contents = MakeViewerContents(header, details);
        EXPECT_EQ(contents.m_strBody.size(), c.body);
        EXPECT_EQ(contents.m_nBodyLeftOut, c.leftOut);
        for (const CTextBytes& piece : c.bytes) {
            // Only a piece that ends within the body is looked up by its offset. "Start" ends at 5
            // and is checked by its S; the whole marker ends at SHOWN, past its body of SHOWN - 1
            // characters, and is passed over.
            if (piece.m_nOffset + piece.m_strBytes.size() <= c.body) {
                EXPECT_EQ(contents.m_strBody[piece.m_nOffset], piece.m_strBytes[0]);
            }
        }
    }
}

// U+2068 and U+2069 open and close a directional isolate, so a subject written right to left
// cannot reorder the prefix before it.
TEST(ViewerContents, ShowsTheMessagesFields) {
    const CViewerContents contents = ContentsOf(SampleMessage());
    EXPECT_EQ(contents.m_strTitle, "EMail Viewer - \u2068Minutes\u2069");
    EXPECT_EQ(contents.m_strTo, "Bob Jones, 70000,200");
    EXPECT_EQ(contents.m_strFrom, "Ann Smith, 70000,100");
    EXPECT_EQ(contents.m_strMessageId, "Message ID: ABC123");
    EXPECT_EQ(contents.m_strStamp, "08/15/95 02:30 PM");
    EXPECT_EQ(contents.m_strBody, u"First line\r\nSecond line\r\n");
}

// The isolate marks are left out together with the subject, so no invisible characters trail the
// prefix.
TEST(ViewerContents, TitleOfAnEmptySubjectIsThePrefixAlone) {
    Message message = SampleMessage();
    message.subject = "";
    EXPECT_EQ(ContentsOf(message).m_strTitle, "EMail Viewer - ");
}

// CR, LF and tab each become one space, which is why the CR LF leaves two spaces after "Re:" and
// the tab leaves one.
TEST(ViewerContents, TitleShowsTheSubjectOnOneLineIsolated) {
    Message message = SampleMessage();
    message.subject = "Re:\r\nHi\tthere";
    EXPECT_EQ(ContentsOf(message).m_strTitle, "EMail Viewer - \u2068Re:  Hi there\u2069");
}

TEST(ViewerContents, ToShowsOnlyTheFirstOfThreeRecipients) {
    Message message = SampleMessage();
    message.recipients = {Address{"First Person", "111,1"}, Address{"Second Person", "222,2"},
                          Address{"Third Person", "333,3"}};
    EXPECT_EQ(ContentsOf(message).m_strTo, "First Person, 111,1");
}

// Two ways to have no recipient: an empty list with the sample's groups kept, and a message
// written without the optional groups at all.
TEST(ViewerContents, ToIsEmptyWithoutRecipients) {
    Message none = SampleMessage();
    none.recipients.clear();
    EXPECT_EQ(ContentsOf(none).m_strTo, "");

    Message noGroup = SampleMessage();
    noGroup.recipients.clear();
    noGroup.groups = storewriter::OptionalGroups::None();
    EXPECT_EQ(ContentsOf(noGroup).m_strTo, "");
}

TEST(ViewerContents, BodyOfAMessageWithoutPartsIsEmpty) {
    Message message = SampleMessage();
    message.parts.clear();
    EXPECT_EQ(ContentsOf(message).m_strBody, u"");
}

// The attachment goes in front of the sample's text part. The body must stay empty, not fall back
// to the text in the second part.
TEST(ViewerContents, BodyIsEmptyWhenTheFirstPartCarriesNoContent) {
    Message message = SampleMessage();
    storewriter::Part attachment;
    attachment.type = 1;
    attachment.declaredLength = 40;
    message.parts.insert(message.parts.begin(), attachment);
    EXPECT_EQ(ContentsOf(message).m_strBody, u"");
}

// The euro sign, the dash and the curly quotes have their bytes in 0x80-0x9F, where Windows-1252
// differs from Latin-1, so decoding as Latin-1 would fail here.
TEST(ViewerContents, EveryTextIsDecodedFromWindows1252) {
    Message message = SampleMessage();
    message.subject = "Grüße aus Köln";
    message.fromName = "Zoë Ça";
    message.fromAddress = "é";
    message.recipients = {Address{"Ørjan", "€"}};
    message.messageId = "Nº 5";
    message.parts.front().content = storewriter::BodyTextFromUtf8({"Déjà vu – “quoted”"});
    const CViewerContents contents = ContentsOf(message);
    EXPECT_EQ(contents.m_strTitle, "EMail Viewer - \u2068Grüße aus Köln\u2069");
    EXPECT_EQ(contents.m_strFrom, "Zoë Ça, é");
    EXPECT_EQ(contents.m_strTo, "Ørjan, €");
    EXPECT_EQ(contents.m_strMessageId, "Message ID: Nº 5");
    EXPECT_EQ(contents.m_strBody, u"Déjà vu – “quoted”\r\n");
}

// 17 is the length of a regular stamp such as "08/15/95 02:30 PM". A month of 200 and a day of 100
// take three digits each and push the end of the stamp past the cut, so only its start is
// compared.
TEST(ViewerContents, StampIsCutTo17CharactersWhenItsBytesAreOutOfRange) {
    Message message = SampleMessage();
    message.stamp.month = 200;
    message.stamp.day = 100;
    message.stamp.hour = 99;
    const std::string stamp = ContentsOf(message).m_strStamp;
    EXPECT_EQ(stamp.size(), 17u);
    EXPECT_EQ(stamp.substr(0, 8), "200/100/");
}

} // namespace
