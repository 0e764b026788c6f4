// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageHeader.h"
#include "TestFiles.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Checks the details reader on message files built in memory and written to a temporary directory.
// The reader passes over the header block, whether or not the header reader has been there first,
// takes the fields of the details block in order and then loads the contents of the parts. Files
// that end too early must raise CMessageFileError with a reason that names what was being read.
// This helper's file is gone when it returns, so the details must hold their texts and contents
// themselves.
CMessageDetails ReadDetails(const std::string& path) {
    CMessageFile file(path);
    return CMessageDetails(file);
}

// Takes the length from the part and does not stop at a zero byte. The part must have a content: a
// part of type 1 has a null pointer beside a length that need not be 0.
std::string Content(const CMessagePart& part) {
    return std::string(part.m_pContent.get(), part.m_dwLength);
}

TEST(MessageDetailsTest, ReadsTheExampleFile) {
    CTempDir dir;
    CMessageFile file(dir.Write("example.plx", ExampleMessageBytes()));
    const CMessageDetails details(file);

    EXPECT_EQ(details.m_strMessageId, "");
    EXPECT_TRUE(details.m_firstAddresses.empty());
    EXPECT_TRUE(details.m_secondAddresses.empty());
    EXPECT_TRUE(details.m_thirdAddresses.empty());
    EXPECT_TRUE(details.m_fourthAddresses.empty());
    EXPECT_EQ(details.m_nBlockLength, 36);
    EXPECT_EQ(details.m_nBlockRead, 36);
    ASSERT_EQ(details.m_parts.size(), 1u);
    const CMessagePart& part = *details.m_parts[0];
    EXPECT_EQ(part.m_nType, 0);
    EXPECT_EQ(part.m_dwLength, 5u);
    ASSERT_NE(part.m_pContent, nullptr);
    // Six bytes are compared although the length is 5, so that the closing zero is checked too.
    EXPECT_EQ(std::memcmp(part.m_pContent.get(), "Hello", 6), 0) << "five letters and a zero";
    // The content starts at offset 69, and its 5 bytes end at 74. No header reader ran on this
    // file, so the details reader came here from the start by itself.
    EXPECT_EQ(file.Position(), 74u);
}

TEST(MessageDetailsTest, FollowsTheHeaderReaderOnTheSameFile) {
    CTempDir dir;
    CMessageFile file(dir.Write("example.plx", ExampleMessageBytes()));
    // The header must be read before the details are made: the test is that the details come out
    // the same when the file has already been read up to them.
    const CMessageHeader header(file);
    const CMessageDetails details(file);
    EXPECT_EQ(header.m_strSubject, "Hi");
    ASSERT_EQ(details.m_parts.size(), 1u);
    EXPECT_EQ(Content(*details.m_parts[0]), "Hello");
}

// Nearly every field gets a value of its own, so two fields read in the wrong order show up as a
// wrong value and not as a chance match.
TEST(MessageDetailsTest, ReadsEveryFieldInFileOrder) {
    CBytes block;
    block.Byte(0x11);
    block.Byte(1).Address("A1", "a1", 1);
    block.Byte(2).Address("B1", "b1", 2).Address("B2", "b2", 3);
    // The two stamps are six bare bytes each and are written with Raw, while the texts around them
    // go through Text.
    block.Text("ID-123").Long(0xCAFEBABE).Byte(0x22).Raw("STAMP3").Raw("STAMP4").Text("extra");
    // One part: the count, then its lead byte, length, two texts, type, extra long and third text.
    // The length of 4 is that of "text", which lies after the block and not in it.
    block.Byte(1).Byte(0x33).Long(4).Text("first").Text("second").Byte(5).Long(0x44).Text("third");
    block.Byte(0x55);
    // The counts of the last two lists are words, those of the first two are single bytes.
    block.Word(1).Address("C1", "c1", 4);
    block.Word(2).Address("D1", "d1", 5).Address("D2", "d2", 6);
    CTempDir dir;
    const CMessageDetails details = ReadDetails(
        dir.Write("m.plx", MessageFileBytes(ExampleHeaderBlock(), block, "text", "lead")));

    EXPECT_EQ(details.m_nFirstByte, 0x11);
    EXPECT_EQ(details.m_nFirstAddressCount, 1);
    ASSERT_EQ(details.m_firstAddresses.size(), 1u);
    EXPECT_EQ(details.m_firstAddresses[0]->m_strName, "A1");
    EXPECT_EQ(details.m_nSecondAddressCount, 2);
    ASSERT_EQ(details.m_secondAddresses.size(), 2u);
    EXPECT_EQ(details.m_secondAddresses[1]->m_strAddress, "b2");
    EXPECT_EQ(details.m_strMessageId, "ID-123");
    EXPECT_EQ(details.m_dwFirstLong, 0xCAFEBABEu);
    EXPECT_EQ(details.m_nSecondByte, 0x22);
    EXPECT_EQ(details.m_thirdStamp, (CStamp{'S', 'T', 'A', 'M', 'P', '3'}));
    EXPECT_EQ(details.m_fourthStamp, (CStamp{'S', 'T', 'A', 'M', 'P', '4'}));
    EXPECT_EQ(details.m_strExtraText, "extra");
    EXPECT_EQ(details.m_nPartCount, 1);
    ASSERT_EQ(details.m_parts.size(), 1u);
    const CMessagePart& part = *details.m_parts[0];
    EXPECT_EQ(part.m_nLead, 0x33);
    EXPECT_EQ(part.m_dwLength, 4u);
    EXPECT_EQ(part.m_strFirstText, "first");
    EXPECT_EQ(part.m_strSecondText, "second");
    EXPECT_EQ(part.m_nType, 5);
    EXPECT_EQ(part.m_dwExtra, 0x44u);
    EXPECT_EQ(part.m_strThirdText, "third");
    EXPECT_EQ(Content(part), "text");
    EXPECT_EQ(details.m_nThirdByte, 0x55);
    EXPECT_EQ(details.m_nThirdAddressCount, 1);
    ASSERT_EQ(details.m_thirdAddresses.size(), 1u);
    EXPECT_EQ(details.m_thirdAddresses[0]->m_dwExtra, 4u);
    EXPECT_EQ(details.m_nFourthAddressCount, 2);
    ASSERT_EQ(details.m_fourthAddresses.size(), 2u);
    EXPECT_EQ(details.m_fourthAddresses[1]->m_strName, "D2");
}

TEST(MessageDetailsTest, ReadsAnOptionalGroupOnlyWhileTheBlockHasBytesLeft) {
    const struct {
        const char* name;
        CBytes groups; // after the example's one part
        // Stays 0 when the block ends before this byte.
        std::uint8_t thirdByte;
        std::size_t third;
        std::size_t fourth;
    } cases[] = {
        {"no group", CBytes{}, 0, 0, 0},
        {"third byte only", CBytes().Byte(9), 9, 0, 0},
        {"third list of none, no fourth", CBytes().Byte(9).Word(0), 9, 0, 0},
        {"all three groups", CBytes().Byte(9).Word(1).Address("C", "c").Word(1).Address("D", "d"),
         9, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBytes block = ExampleDetailsFields();
        block.Byte(1);
        // The groups go in behind the part as they are, so each case only moves the point where
        // the block ends. The reader has to find out from the bytes left in the block which groups
        // are there.
        AppendPart(block, 0, 5).Raw(c.groups.Str());
        CTempDir dir;
        const CMessageDetails details =
            ReadDetails(dir.Write("m.plx", MessageFileBytes(ExampleHeaderBlock(), block, "Hello")));
        EXPECT_EQ(details.m_nThirdByte, c.thirdByte);
        EXPECT_EQ(details.m_thirdAddresses.size(), c.third);
        EXPECT_EQ(details.m_fourthAddresses.size(), c.fourth);
        ASSERT_EQ(details.m_parts.size(), 1u);
        EXPECT_EQ(Content(*details.m_parts[0]), "Hello") << "contents follow the last field";
    }
}

TEST(MessageDetailsTest, LoadsTheContentOfPartsOfType0And5Only) {
    // A type-1 part first: it reads nothing, so the type-0 content starts
    // right after the details fields.
    CBytes block = ExampleDetailsFields();
    block.Byte(4);
    // The length of 1000 is kept in the part but nothing is read for it. Only seven bytes of
    // content follow the block, 3 for the second part and 4 for the third, so reading for this one
    // would fail.
    AppendPart(block, 1, 1000);
    AppendPart(block, 0, 3);
    AppendPart(block, 5, 4);
    AppendPart(block, 0, 0);
    CTempDir dir;
    const CMessageDetails details =
        ReadDetails(dir.Write("m.plx", MessageFileBytes(ExampleHeaderBlock(), block, "abcdefg")));
    ASSERT_EQ(details.m_parts.size(), 4u);
    EXPECT_EQ(details.m_parts[0]->m_nType, 1);
    EXPECT_EQ(details.m_parts[0]->m_dwLength, 1000u);
    EXPECT_EQ(details.m_parts[0]->m_pContent, nullptr);
    EXPECT_EQ(Content(*details.m_parts[1]), "abc");
    EXPECT_EQ(Content(*details.m_parts[2]), "defg");
    ASSERT_NE(details.m_parts[3]->m_pContent, nullptr) << "an empty content still has its zero";
    EXPECT_EQ(details.m_parts[3]->m_pContent[0], '\0');
    // Covers the two parts with letters in them. The first part has no content to look into, and
    // the empty last one was checked above.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(details.m_parts[i]->m_pContent[details.m_parts[i]->m_dwLength], '\0');
}

TEST(MessageDetailsTest, ReadsTheExampleCutAtAnyLengthOnlyWhenWholeOrRejectsItCleanly) {
    const std::string example = ExampleMessageBytes();
    CTempDir dir;
    // The last pass takes the full length, so the whole file goes through the same path as the cut
    // ones. The first pass, with an empty file, must be rejected like the others.
    for (std::size_t length = 0; length <= example.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::string path = dir.Write("cut.plx", example.substr(0, length));
        if (length < example.size()) {
            try {
                (void)ReadDetails(path);
                ADD_FAILURE() << "details cut short were read";
            } catch (const CMessageFileError& error) {
                EXPECT_EQ(error.Path(), path);
                EXPECT_NE(error.Reason().find("cut short"), std::string::npos) << error.what();
            }
        } else {
            const CMessageDetails details = ReadDetails(path);
            ASSERT_EQ(details.m_parts.size(), 1u);
            EXPECT_EQ(Content(*details.m_parts[0]), "Hello");
        }
    }
}

TEST(MessageDetailsTest, RejectsAContentLongerThanTheFileWithoutAllocatingIt) {
    CBytes block = ExampleDetailsFields();
    block.Byte(1);
    // The largest length the field can hold, 4294967295, with only 130 bytes behind it.
    AppendPart(block, 0, 0xFFFFFFFF);
    const std::string bytes = MessageFileBytes(ExampleHeaderBlock(), block, std::string(130, 'x'));
    ASSERT_LT(bytes.size(), 256u);
    CTempDir dir;
    const std::string path = dir.Write("huge.plx", bytes);
    try {
        (void)ReadDetails(path);
        ADD_FAILURE() << "a content of four gigabytes was read";
    } catch (const CMessageFileError& error) {
        EXPECT_NE(error.Reason().find("a part's content"), std::string::npos) << error.what();
        // The number must come out unsigned and unwrapped. In 32 bits, the content's offset of 69
        // plus this length would wrap round to 68 and seem to lie inside the file.
        EXPECT_NE(error.Reason().find("4294967295 bytes needed"), std::string::npos)
            << error.what();
    }
}

TEST(MessageDetailsTest, RejectsAHeaderBlockLengthPastTheEnd) {
    std::string bytes = ExampleMessageBytes().substr(0, 40);
    // The header block starts at offset 11, after its length word, and would now end at 91 in a
    // file of 40 bytes. The details reader must notice this although it does not need the header's
    // fields.
    bytes[9] = '\x50'; // L2 = 80
    CTempDir dir;
    try {
        (void)ReadDetails(dir.Write("m.plx", bytes));
        ADD_FAILURE() << "details past the end were read";
    } catch (const CMessageFileError& error) {
        EXPECT_NE(error.Reason().find("the header block"), std::string::npos) << error.what();
    }
}

} // namespace
