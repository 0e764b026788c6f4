// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageHeader.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::string Pattern(std::size_t length) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

// Messages whose fields lie past the first read, or whose content is larger
// than the file's own buffer: every byte must arrive where it belongs.
TEST(MessageFileTest, ReadsFieldsAndContentsBeyondTheFirstRead) {
    const struct {
        const char* name;
        int recipients;     // of 250-byte names: beyond 4 KiB from 17 on
        std::size_t length; // of the one content
    } cases[] = {
        {"all in the first read", 1, 100},
        {"content running past the first read", 1, 10'000},
        {"a large content", 1, 3'000'000},
        {"a header block past the first read", 40, 100},
        {"both", 40, 70'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBytes header = ExampleHeaderBlock();
        header.Byte(static_cast<std::uint8_t>(c.recipients));
        for (int i = 0; i < c.recipients; ++i)
            header.Address(std::to_string(i) + std::string(250, 'n'), "a",
                           static_cast<std::uint32_t>(i));
        CBytes details = ExampleDetailsFields();
        details.Byte(1);
        AppendPart(details, 0, static_cast<std::uint32_t>(c.length));
        const std::string content = Pattern(c.length);
        CTempDir dir;
        const std::string path = dir.Write("m.plx", MessageFileBytes(header, details, content));

        CMessageFile file(path);
        const CMessageHeader readHeader(file);
        ASSERT_EQ(readHeader.m_recipients.size(), static_cast<std::size_t>(c.recipients));
        EXPECT_EQ(readHeader.m_recipients.back()->m_strName,
                  std::to_string(c.recipients - 1) + std::string(250, 'n'));
        EXPECT_EQ(readHeader.m_recipients.back()->m_dwExtra,
                  static_cast<std::uint32_t>(c.recipients - 1));
        const CMessageDetails readDetails(file);
        ASSERT_EQ(readDetails.m_parts.size(), 1u);
        const CMessagePart& part = *readDetails.m_parts[0];
        EXPECT_TRUE(std::string(part.m_pContent.get(), part.m_dwLength) == content);
        EXPECT_EQ(part.m_pContent[part.m_dwLength], '\0');
        EXPECT_EQ(file.Remaining(), 0u);
    }
}

// A list that runs on past its block (whose length is too short) is read
// field by field beyond the first read, parsed where the bytes are held:
// texts that cross the end of the bytes held arrive whole.
TEST(MessageFileTest, ReadsTextsThatCrossTheEndOfTheBytesHeld) {
    constexpr int RECIPIENTS = 40; // of about 258 bytes each, to past 10 KiB
    const auto name = [](int i) { return std::to_string(i) + std::string(250, 'n'); };
    CBytes header = ExampleHeaderBlock();
    header.Byte(RECIPIENTS);
    for (int i = 0; i < RECIPIENTS; ++i)
        header.Address(name(i), "a", static_cast<std::uint32_t>(i));
    std::string bytes = MessageFileBytes(header, {});
    bytes[9] = 21; // the block's length word: it ends after the recipient count
    bytes[10] = 0;
    CTempDir dir;
    CMessageFile file(dir.Write("m.plx", bytes));
    const CMessageHeader read(file);
    ASSERT_EQ(read.m_recipients.size(), static_cast<std::size_t>(RECIPIENTS));
    for (int i = 0; i < RECIPIENTS; ++i) {
        EXPECT_EQ(read.m_recipients[i]->m_strName, name(i));
        EXPECT_EQ(read.m_recipients[i]->m_strAddress, "a");
        EXPECT_EQ(read.m_recipients[i]->m_dwExtra, static_cast<std::uint32_t>(i));
    }
}

TEST(MessageFileTest, NamesTheFileThatCannotBeOpened) {
    CTempDir dir;
    const std::string missing = (dir.Path() / "gone.plx").string();
    const std::string folder = (dir.Path() / "folder.plx").string();
    std::filesystem::create_directory(folder);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {missing, "cannot be opened: No such file or directory"},
        {folder, "cannot be read: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            CMessageFile file(c.path);
            ADD_FAILURE() << "opened";
        } catch (const CMessageFileError& error) {
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_EQ(error.Reason(), c.reason);
            EXPECT_EQ(std::string(error.what()), c.path + ": " + c.reason);
        }
    }
}

// The reason names the field, the offset and the bytes left: of small files
// read whole at once, and of larger ones whose size is asked only when a
// read runs past the bytes held.
TEST(MessageFileTest, SaysWhatWasCutAndWhere) {
    CBytes recipients = ExampleHeaderBlock();
    recipients.Byte(20);
    for (int i = 0; i < 20; ++i)
        recipients.Address(std::string(250, 'n'), "a"); // 257 bytes each, from offset 32
    CBytes contentOf10000 = ExampleDetailsFields();
    AppendPart(contentOf10000.Byte(1), 0, 10'000);
    const struct {
        const char* name;
        std::string bytes;
        bool details; // read by the details reader, else the header reader
        const char* reason;
    } cases[] = {
        {"a small file cut in a text", ExampleMessageBytes().substr(0, 28), false,
         "cut short in the sender's name: 3 bytes needed at offset 27, 1 left"},
        {"a leading block longer than a larger file",
         std::string("1234567\x70\x17", 9) + std::string(4991, '\0'), false,
         "cut short in the leading block: 6000 bytes needed at offset 9, 4991 left"},
        {"a file as long as the first read, ending with its leading block",
         std::string("1234567\xF7\x0F", 9) + std::string(4087, '\0'), false,
         "cut short in the header block's length: 2 bytes needed at offset 4096, 0 left"},
        {"a header block past the first read, cut in its last recipient",
         MessageFileBytes(recipients, {}).substr(0, 5000), false,
         "cut short in the recipients: 250 bytes needed at offset 4916, 84 left"},
        {"a content past the first read, cut",
         MessageFileBytes(ExampleHeaderBlock(), contentOf10000, std::string(6000, 'c')), true,
         "cut short in a part's content: 10000 bytes needed at offset 69, 6000 left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        CMessageFile file(dir.Write("cut.plx", c.bytes));
        try {
            if (c.details)
                (void)CMessageDetails(file);
            else
                (void)CMessageHeader(file);
            ADD_FAILURE() << "read";
        } catch (const CMessageFileError& error) {
            EXPECT_EQ(error.Reason(), c.reason);
        }
    }
}

// A larger file's size is asked only when it is wanted, and then it is the
// whole file's, not what the first read held.
TEST(MessageFileTest, TellsTheSizeOfALargerFileThatNoReadNeeded) {
    CBytes details = ExampleDetailsFields();
    AppendPart(details.Byte(1), 0, 10'000);
    const std::string bytes = MessageFileBytes(ExampleHeaderBlock(), details, Pattern(10'000));
    CTempDir dir;
    CMessageFile file(dir.Write("m.plx", bytes));
    const CMessageHeader header(file);
    EXPECT_EQ(header.m_strFromName, "Ann");
    EXPECT_EQ(file.Size(), bytes.size());
    EXPECT_EQ(file.Remaining(), bytes.size() - file.Position());
}

// The system gives at most about 2 GiB a read, less than asked: a content
// longer than that still arrives whole, its last bytes where they belong.
TEST(MessageFileTest, AContentOverTwoGiBIsReadWhole) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer would shadow the 2 GiB read at once several times over";
#endif
    constexpr std::uint64_t LENGTH = (2ULL << 30) + 4096;
    const CTempDir dir;
    const std::string path =
        WriteSparseMessage(dir, "huge.plx", LENGTH, {{0, "Start"}, {LENGTH - 4, "End."}});
    if (path.empty())
        GTEST_SKIP() << "the temporary directory keeps no sparse files";
    CMessageFile file(path);
    const CMessageHeader header(file);
    const CMessageDetails details(file);
    const CMessagePart& part = *details.m_parts.at(0);
    ASSERT_EQ(part.m_nLoaded, LENGTH);
    EXPECT_EQ(std::string_view(part.m_pContent.get(), 5), "Start");
    EXPECT_EQ(std::string_view(part.m_pContent.get() + LENGTH - 4, 5), std::string_view("End.", 5));
    EXPECT_EQ(file.Remaining(), 0u);
}

} // namespace
