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

TEST(MessageFileTest, SaysWhatWasCutAndWhere) {
    CTempDir dir;
    const std::string path = dir.Write("cut.plx", ExampleMessageBytes().substr(0, 28));
    CMessageFile file(path);
    try {
        const CMessageHeader header(file);
        ADD_FAILURE() << "read";
    } catch (const CMessageFileError& error) {
        EXPECT_EQ(error.Reason(),
                  "cut short in the sender's name: 3 bytes needed at offset 27, 1 left");
    }
}

} // namespace
