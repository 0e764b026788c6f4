// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageHeader.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Writes message files byte by byte into a temporary directory and checks what CMessageHeader
// reads back from them. A block is put together with CBytes, wrapped into a file by
// MessageFileBytes and usually read through this helper, which opens the file and builds the
// header from it. The file object is gone when the helper returns, so the header has to own what
// it read. Good files are compared with the values written into them, counts and block lengths
// included; damaged ones have to end in a CMessageFileError.
CMessageHeader ReadHeader(const std::string& path) {
    CMessageFile file(path);
    return CMessageHeader(file);
}

TEST(MessageHeaderTest, ReadsTheExampleFile) {
    CTempDir dir;
    const std::string path = dir.Write("example.plx", ExampleMessageBytes());
    CMessageFile file(path);
    const CMessageHeader header(file);

    EXPECT_EQ(header.m_stamp, (CStamp{0x00, 30, 14, 15, 8, 25}));
    EXPECT_EQ(header.m_secondStamp, CStamp{});
    EXPECT_EQ(header.m_strSubject, "Hi");
    EXPECT_EQ(header.m_strFromName, "Ann");
    EXPECT_EQ(header.m_strFromAddress, "");
    EXPECT_TRUE(header.m_recipients.empty());
    EXPECT_TRUE(header.m_secondAddresses.empty());
    // The 20 bytes are two stamps of 6, then three texts with a count byte in front: 3 for "Hi", 4
    // for "Ann" and 1 for the empty address.
    EXPECT_EQ(header.m_nBlockLength, 20);
    EXPECT_EQ(header.m_nBlockRead, 20);
    // The block starts at offset 11, behind 7 bytes, the two-byte length of the empty leading
    // block and the block's own two-byte length; 11 + 20 = 31.
    EXPECT_EQ(file.Position(), 31u) << "the file stands after the last header field";
}

TEST(MessageHeaderTest, ReadsEveryFieldInFileOrder) {
    CBytes block;
    block.Raw("\x07\x3B\x17\x1F\x0C\x1E").Raw("ABCDEF").Text("Subject").Text("From Name");
    block.Text("70000,101");
    block.Byte(2).Address("First", "71111,111", 0x01020304).Address("Second", "72222,222", 9);
    // The word lies between the two lists, and its two bytes differ, so a swapped byte order would
    // show.
    block.Word(0xBEEF);
    block.Word(1).Address("Other", "73333,333", 0xFFFFFFFF);
    CTempDir dir;
    // The leading block "lead" moves the header block four bytes on, so a reader with fixed
    // offsets would fail here.
    const CMessageHeader header =
        ReadHeader(dir.Write("m.plx", MessageFileBytes(block, CBytes{}, {}, "lead")));

    EXPECT_EQ(header.m_stamp, (CStamp{7, 59, 23, 31, 12, 30}));
    EXPECT_EQ(header.m_secondStamp, (CStamp{'A', 'B', 'C', 'D', 'E', 'F'}));
    EXPECT_EQ(header.m_strSubject, "Subject");
    EXPECT_EQ(header.m_strFromName, "From Name");
    EXPECT_EQ(header.m_strFromAddress, "70000,101");
    EXPECT_EQ(header.m_nRecipientCount, 2);
    ASSERT_EQ(header.m_recipients.size(), 2u);
    EXPECT_EQ(header.m_recipients[0]->m_strName, "First");
    EXPECT_EQ(header.m_recipients[0]->m_strAddress, "71111,111");
    EXPECT_EQ(header.m_recipients[0]->m_dwExtra, 0x01020304u);
    EXPECT_EQ(header.m_recipients[1]->m_strName, "Second");
    EXPECT_EQ(header.m_wExtra, 0xBEEF);
    EXPECT_EQ(header.m_nSecondAddressCount, 1);
    ASSERT_EQ(header.m_secondAddresses.size(), 1u);
    EXPECT_EQ(header.m_secondAddresses[0]->m_strName, "Other");
    EXPECT_EQ(header.m_secondAddresses[0]->m_dwExtra, 0xFFFFFFFFu);
    // The block ends with its last field, so a byte skipped or read twice on the way changes this
    // count.
    EXPECT_EQ(std::size_t{header.m_nBlockRead}, block.Size());
}

struct GroupCase {
    const char* name;
    CBytes groups;                           // appended to the example's five fields
    // Replaces the stored length while the block keeps its bytes, so that length and content can
    // disagree.
    std::optional<std::uint16_t> lengthWord; // instead of the block's true length
    std::size_t recipients;
    std::uint16_t extraWord;
    std::size_t secondAddresses;
};

// A group is begun while fewer bytes have been read than the length says, and is then read whole.
// The five fields take 20 bytes. With a length of 21 the recipient count is begun, both recipients
// are read, and the word is left at 0. With 22 the count ends at 21, the word is read up to 23,
// and the second list is left out. With 3 the five fields are still read, but no group.
TEST(MessageHeaderTest, ReadsAnOptionalGroupOnlyWhileTheBlockHasBytesLeft) {
    const GroupCase cases[] = {
        {"no group", CBytes{}, std::nullopt, 0, 0, 0},
        {"recipient count 0, no more", CBytes().Byte(0), std::nullopt, 0, 0, 0},
        {"recipient count 0, then the word", CBytes().Byte(0).Word(7), std::nullopt, 0, 7, 0},
        {"all three groups", CBytes().Byte(1).Address("R", "r").Word(7).Word(1).Address("S", "s"),
         std::nullopt, 1, 7, 1},
        {"a begun group is read whole past the length",
         CBytes().Byte(2).Address("R", "r").Address("Q", "q").Word(7), 21, 2, 0, 0},
        {"a length that ends inside the word", CBytes().Byte(0).Word(7).Word(1).Address("S", "s"),
         22, 0, 7, 0},
        {"a length shorter than the five fields", CBytes().Byte(1).Address("R", "r"), 3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBytes block = ExampleHeaderBlock();
        block.Raw(c.groups.Str());
        std::string bytes = MessageFileBytes(block, CBytes{});
        if (c.lengthWord) {
            // The length word stands at offsets 9 and 10, low byte first, which holds because the
            // leading block is empty here; 21 is stored as 0x15 0x00.
            bytes[9] = static_cast<char>(*c.lengthWord & 0xFF);
            bytes[10] = static_cast<char>(*c.lengthWord >> 8);
        }
        CTempDir dir;
        const CMessageHeader header = ReadHeader(dir.Write("m.plx", bytes));
        EXPECT_EQ(header.m_strFromName, "Ann");
        EXPECT_EQ(header.m_recipients.size(), c.recipients);
        EXPECT_EQ(std::size_t{header.m_nRecipientCount}, c.recipients);
        EXPECT_EQ(header.m_wExtra, c.extraWord);
        EXPECT_EQ(header.m_secondAddresses.size(), c.secondAddresses);
    }
}

TEST(MessageHeaderTest, ReadsCountedTextsOfEveryLength) {
    const std::string longest(255, 'x');
    // The count is one byte, so 255 is the longest text. The Windows-1252 literals are split
    // before the e because a hex escape takes in the hex digits that follow it.
    const struct {
        const char* name;
        std::string subject; // as stored
        std::string expected;
    } cases[] = {
        {"empty", "", ""},
        {"255 bytes", longest, longest},
        {"a zero byte ends the text", std::string("Hi\0there", 8), "Hi"},
        {"Windows-1252 bytes kept",
         "Gr\xFC\xDF"
         "e",
         "Gr\xFC\xDF"
         "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBytes block;
        // The twelve zero bytes fill the two stamps in front of the subject.
        block.Zeros(12).Text(c.subject).Text("Ann").Text("ann@x");
        CTempDir dir;
        const CMessageHeader header = ReadHeader(dir.Write("m.plx", MessageFileBytes(block, {})));
        EXPECT_EQ(header.m_strSubject, c.expected);
        // The whole text counts, so the fields after it are found.
        EXPECT_EQ(header.m_strFromName, "Ann");
        EXPECT_EQ(header.m_strFromAddress, "ann@x");
        EXPECT_EQ(std::size_t{header.m_nBlockRead}, block.Size());
    }
}

TEST(MessageHeaderTest, ReadsASecondAddressListOf300Entries) {
    CBytes block = ExampleHeaderBlock();
    // 300 does not fit into one byte: a reader that took a single byte for this count would see
    // 44.
    block.Byte(0).Word(0).Word(300);
    for (int i = 0; i < 300; ++i)
        block.Address("Name " + std::to_string(i), "address", static_cast<std::uint32_t>(i));
    CTempDir dir;
    const CMessageHeader header = ReadHeader(dir.Write("m.plx", MessageFileBytes(block, {})));
    EXPECT_EQ(header.m_nSecondAddressCount, 300);
    ASSERT_EQ(header.m_secondAddresses.size(), 300u);
    EXPECT_EQ(header.m_secondAddresses[0]->m_strName, "Name 0");
    EXPECT_EQ(header.m_secondAddresses[299]->m_strName, "Name 299");
    EXPECT_EQ(header.m_secondAddresses[299]->m_dwExtra, 299u);
}

TEST(MessageHeaderTest, ReadsTheHeaderOfTheExampleCutAtAnyLengthOrRejectsItCleanly) {
    const std::string example = ExampleMessageBytes();
    constexpr std::size_t HEADER_END = 31;
    CTempDir dir;
    for (std::size_t length = 0; length <= example.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::string path = dir.Write("cut.plx", example.substr(0, length));
        // Nothing behind the last header field is needed: 30 bytes are too few, and 31 are enough
        // although the rest of the file is missing.
        if (length < HEADER_END) {
            try {
                (void)ReadHeader(path);
                // ADD_FAILURE notes the failure and goes on, so the remaining lengths are still
                // tried.
                ADD_FAILURE() << "a header cut short was read";
            } catch (const CMessageFileError& error) {
                EXPECT_EQ(error.Path(), path);
                EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
                EXPECT_NE(error.Reason().find("cut short"), std::string::npos) << error.what();
            }
        } else {
            const CMessageHeader header = ReadHeader(path);
            EXPECT_EQ(header.m_strFromName, "Ann");
        }
    }
}

TEST(MessageHeaderTest, RejectsCountsAndLengthsTheFileCannotHold) {
    const struct {
        const char* name;
        std::string bytes;
        // The leading block claims 65535 bytes where 40 follow. The second list claims 65535
        // entries and has none. The subject's count byte, at offset 23 behind 11 bytes and the two
        // stamps, claims 255 with two bytes left.
        const char* cutField; // named in the error
    } cases[] = {
        {"a leading block longer than the file",
         std::string("1234567\xFF\xFF", 9) + std::string(40, '\0'), "the leading block"},
        {"a second address count of 65535 in a small file",
         MessageFileBytes(ExampleHeaderBlock().Byte(0).Word(0).Word(0xFFFF), {}),
         "the header's second address list"},
        {"a subject running past the end", std::string(ExampleMessageBytes(), 0, 23) + "\xFFHi",
         "the subject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        const std::string path = dir.Write("bad.plx", c.bytes);
        try {
            (void)ReadHeader(path);
            ADD_FAILURE() << "a damaged header was read";
        } catch (const CMessageFileError& error) {
            EXPECT_NE(error.Reason().find(c.cutField), std::string::npos) << error.what();
        }
    }
}

} // namespace
