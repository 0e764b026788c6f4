// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescriptionError.h"
#include "StoreDescription.h"
#include "StoreWriter.h"
#include "WriteStore.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using namespace storewriter;

namespace {

// Checks the path from a store description text to message files on disk. ParseStoreDescription
// turns the keyed lines into StoreFile entries, each with a path, the line it began on and a
// Message, and throws a DescriptionError with a line number when it can't. Two tables drive that
// half, one of good texts with a check for each and one of faults with the line and wording
// expected. The WriteStoreTest cases then write parsed files into a temporary folder, comparing
// the bytes with EncodeMessage's or expecting an error.
std::string Content(const Message& m, std::size_t part = 0) {
    return m.parts.at(part).content.bytes;
}

TEST(StoreDescriptionTest, GoodDescriptionsGiveTheirMessages) {
    struct Case {
        const char* name;
        const char* text;
        // Returns void because the ASSERT_ macros need it; a failed one leaves just this check and
        // the loop goes on to the next case.
        std::function<void(const std::vector<StoreFile>&)> check;
    };
    const Case cases[] = {
        {"the common case",
         "file: CSERVE/FCABINET/basket.in/0000A001.plx\n"
         "subject: Grüße\n"
         "from: Hans Müller <70031,1234>\n"
         "to: Margaret Ellison <71234,567>\n"
         "date: 1995-08-15 14:30\n"
         "id: 950815.ABC\n"
         "body: Hello\n",
         [](const std::vector<StoreFile>& f) {
             ASSERT_EQ(f.size(), 1u);
             EXPECT_EQ(f[0].path, "CSERVE/FCABINET/basket.in/0000A001.plx");
             // Lines count from 1, and the entry keeps the line of its file: key.
             EXPECT_EQ(f[0].line, 1);
             const Message& m = f[0].message;
             // Split in two because a hex escape takes in all the hex digits that follow, and
             // \xDFe would be one value too big for a char.
             EXPECT_EQ(m.subject.bytes, "Gr\xFC\xDF"
                                        "e");
             EXPECT_EQ(m.fromName.bytes, "Hans M\xFCller");
             EXPECT_EQ(m.fromAddress.bytes, "70031,1234");
             ASSERT_EQ(m.recipients.size(), 1u);
             EXPECT_EQ(m.recipients[0].name.bytes, "Margaret Ellison");
             EXPECT_EQ(m.recipients[0].address.bytes, "71234,567");
             // Second, minute, hour, day, month, then years since 1970: 1995 - 1970 = 25.
             EXPECT_EQ(m.stamp.Bytes(), (std::array<std::uint8_t, 6>{0, 30, 14, 15, 8, 25}));
             EXPECT_EQ(m.messageId.bytes, "950815.ABC");
             ASSERT_EQ(m.parts.size(), 1u);
             EXPECT_EQ(m.parts[0].type, 0);
             // With no breaks: line given, a line ends with @b and CRLF, even for a body written
             // beside its key.
             EXPECT_EQ(Content(m), "Hello@b\r\n");
         }},
        {"a body over several lines, blank lines without the marker",
         "file: a.plx\n"
         "body: <<END\n"
         "Dear Ann,\n"
         "\n"
         "  see you!\n"
         "END\n"
         "file: b.plx\n"
         "breaks: @b+lf\n"
         "body: <<X\nOne\n\nTwo\nX\n"
         "file: c.plx\n"
         "breaks: crlf\n"
         "body: <<X\nOne\n\nTwo\nX\n"
         "file: d.plx\n"
         "breaks: lf\n"
         "body: <<X\nOne\nX\n",
         [](const std::vector<StoreFile>& f) {
             ASSERT_EQ(f.size(), 4u);
             // The empty line gets a bare CRLF, and the two spaces before the last line's text are
             // kept.
             EXPECT_EQ(Content(f[0].message), "Dear Ann,@b\r\n\r\n  see you!@b\r\n");
             EXPECT_EQ(Content(f[1].message), "One@b\n\nTwo@b\n");
             EXPECT_EQ(Content(f[2].message), "One\r\n\r\nTwo\r\n");
             EXPECT_EQ(Content(f[3].message), "One\n");
         }},
        {"quoted texts give exact bytes",
         "file: a.plx\n"
         "subject: \"  Hi \\\"you\\\" \\x81\\x00é\"\n"
         "from: \"Smith, <Jo>\" <\"\\x9D\">\n"
         "to: <70000,1>\n"
         "to: Only A Name\n"
         "body: \"no\\r\\nbreaks\\t\"\n",
         [](const std::vector<StoreFile>& f) {
             const Message& m = f.at(0).message;
             // The length is given because the text holds a zero byte, where a plain C string
             // would end. Escapes give their byte as it is, while é typed in UTF-8 becomes the one
             // byte 0xE9: 11 bytes up to the last space and three more make 14.
             EXPECT_EQ(m.subject.bytes, std::string("  Hi \"you\" \x81\0\xE9", 14));
             EXPECT_EQ(m.fromName.bytes, "Smith, <Jo>");
             EXPECT_EQ(m.fromAddress.bytes, "\x9D");
             ASSERT_EQ(m.recipients.size(), 2u);
             // Either half may be left out: brackets alone give an empty name, plain words an
             // empty address.
             EXPECT_EQ(m.recipients[0].name.bytes, "");
             EXPECT_EQ(m.recipients[0].address.bytes, "70000,1");
             EXPECT_EQ(m.recipients[1].name.bytes, "Only A Name");
             EXPECT_EQ(m.recipients[1].address.bytes, "");
             // A quoted body is taken exactly as written, with no marker or line break added at
             // its end.
             EXPECT_EQ(Content(m), "no\r\nbreaks\t");
         }},
        {"groups, raw fields and parts",
         "# a comment\r\n"
         "\r\n"
         "file: x/y.plx\r\n"
         "  groups: -6 -7 -12 +7\r\n"
         "stamp: 9 5 0 2 1 30\r\n"
         "second-stamp: 1 2 3 4 5 0x06\r\n"
         "first-bytes: 1 2 3 4 5 6 7\r\n"
         "leading-block: 0xAA 0xBB\r\n"
         "trailing-bytes: 0xCC\r\n"
         "header-word: 0xBEEF\r\n"
         "header-address: Cc Person <1,2>\r\n"
         "details-address1: D One <1>\r\n"
         "details-address4: D Four <4>\r\n"
         "part: type=1 lead=2 extra=0x10 text1=\"a b\" text2=B text3=C\r\n"
         "part: type=5\r\n"
         "body: Hi\r\n",
         [](const std::vector<StoreFile>& f) {
             const Message& m = f.at(0).message;
             EXPECT_FALSE(m.groups.recipients);
             // -7 and +7 stand on the same line and the later one wins. Group 8 isn't named and
             // keeps its default, present.
             EXPECT_TRUE(m.groups.headerWord);
             EXPECT_TRUE(m.groups.headerAddresses);
             EXPECT_FALSE(m.groups.detailsList3);
             EXPECT_EQ(m.stamp.Bytes(), (std::array<std::uint8_t, 6>{9, 5, 0, 2, 1, 30}));
             EXPECT_EQ(m.secondStamp, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
             EXPECT_EQ(m.firstBytes, (std::array<std::uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
             EXPECT_EQ(m.leadingBlock, "\xAA\xBB");
             EXPECT_EQ(m.trailingBytes, "\xCC");
             EXPECT_EQ(m.headerWord, 0xBEEF);
             ASSERT_EQ(m.headerAddresses.size(), 1u);
             EXPECT_EQ(m.headerAddresses[0].name.bytes, "Cc Person");
             ASSERT_EQ(m.detailsList1.size(), 1u);
             ASSERT_EQ(m.detailsList4.size(), 1u);
             EXPECT_EQ(m.detailsList4[0].address.bytes, "4");
             ASSERT_EQ(m.parts.size(), 2u);
             EXPECT_EQ(m.parts[0].type, 1);
             EXPECT_EQ(m.parts[0].lead, 2);
             EXPECT_EQ(m.parts[0].extra, 0x10u);
             EXPECT_EQ(m.parts[0].firstText.bytes, "a b");
             EXPECT_EQ(m.parts[0].thirdText.bytes, "C");
             // The body goes to the second part, of type 5; the type 1 part before it stays empty.
             EXPECT_EQ(m.parts[0].content.bytes, "");
             EXPECT_EQ(m.parts[1].type, 5);
             EXPECT_EQ(Content(m, 1), "Hi@b\r\n");
         }},
        {"damage options",
         "file: a.plx\n"
         "subject: Hi\n"
         "body: Hello\n"
         "damage: content-length 0xFFFFFFFF\n"
         "damage: text-length subject 200\n"
         "damage: header-length +5\n"
         "damage: details-length -3\n"
         "damage: leading-length 7\n"
         "damage: cut 40\n",
         [](const std::vector<StoreFile>& f) {
             const Message& m = f.at(0).message;
             EXPECT_EQ(m.parts.at(0).declaredLength, 0xFFFFFFFFu);
             EXPECT_EQ(m.subject.declaredLength, 200);
             ASSERT_TRUE(m.damage.headerLength && m.damage.detailsLength && m.damage.leadingLength);
             // A signed number is added to the true length: 20 + 5 = 25 and, for the details, 20 -
             // 3 = 17.
             EXPECT_EQ(m.damage.headerLength->Apply(20), 25);
             EXPECT_EQ(m.damage.detailsLength->Apply(20), 17);
             EXPECT_EQ(m.damage.leadingLength->Apply(0), 7);
             EXPECT_EQ(m.damage.cutAt, 40u);
             // The cut is kept as a setting in the message and takes effect in the encoder, which
             // leaves 40 bytes.
             EXPECT_EQ(EncodeMessage(m).size(), 40u);
         }},
        {"no body means no part; a date without a time is midnight; a byte order mark",
         "\xEF\xBB\xBF"
         "file: a.plx\ndate: 2003-12-31\n",
         [](const std::vector<StoreFile>& f) {
             const Message& m = f.at(0).message;
             EXPECT_TRUE(m.parts.empty());
             // A missing time gives zeros for second, minute and hour; 2003 - 1970 = 33.
             EXPECT_EQ(m.stamp.Bytes(), (std::array<std::uint8_t, 6>{0, 0, 0, 31, 12, 33}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A parse error isn't caught here, so it would end the test without the cases that follow.
        c.check(ParseStoreDescription(c.text));
    }
}

// A fault in a single line is expected at that line, and an unclosed body at the line that opened
// it. Faults of the finished message, such as a cut at 500 in a shorter file or content for a part
// of type 1, are expected at its file: line.
TEST(StoreDescriptionTest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* expectedText;
    };
    // 256 is one more than a length byte can hold. The string has a name of its own because the
    // table keeps its c_str() pointer, so it must outlive the loop.
    const std::string longSubject = "file: a.plx\nsubject: " + std::string(256, 'x') + "\n";
    const Case cases[] = {
        {"subject: Hi\n", 1, "comes before the first file: line"},
        {"file: a.plx\nsubjekt: Hi\n", 2, "unknown key \"subjekt\""},
        {"file: a.plx\njust words\n", 2, "key: value"},
        {"file: a.plx\n\ndate: 1995-13-01\n", 3, "month 13"},
        {"file: a.plx\ndate: 15.8.1995\n", 2, "YYYY-MM-DD"},
        {"file: a.plx\nsubject: A\nsubject: B\n", 3, "subject: is already given at line 2"},
        {"file: a.plx\ndate: 1995-01-01\nstamp: 0 0 0 1 1 25\n", 3, "already given at line 2"},
        {"file: a.plx\nfile: b.plx\nfile: a.plx\n", 3, "already described at line 1"},
        {"file: /abs.plx\n", 1, "relative"},
        {"file: a/../b.plx\n", 1, "\"..\""},
        {"file: a\\b.plx\n", 1, "'/'"},
        {"file: a.plx\nbody: <<END\nline\n", 2, "never closed"},
        {"file: a.plx\nbody: <<END\nok\nnot 中 ok\nEND\n", 4, "U+4E2D"},
        {"file: a.plx\nbody: <<\n", 2, "end word"},
        {"file: a.plx\nbody: A\nbody: B\n", 3, "already given at line 2"},
        {"file: a.plx\ngroups: -9\n", 2, "no optional group 9"},
        {"file: a.plx\ngroups: 6\n", 2, "like -6"},
        {"file: a.plx\ndamage: smash\n", 2, "not \"smash\""},
        {"file: a.plx\ndamage: cut\n", 2, "cut N"},
        {"file: a.plx\ndamage: cut 1\ndamage: cut 2\n", 3,
         "damage: cut is already given at line 2"},
        {"file: a.plx\ndamage: content-length 5\n", 2, "needs a part"},
        {"file: a.plx\ndamage: text-length body 5\n", 2, "not \"body\""},
        {"file: a.plx\ndamage: header-length +70000\n", 2, "0 to 65535"},
        {"file: a.plx\nbody: Hi\ndamage: cut 500\n", 1, "only"},
        {longSubject.c_str(), 1, "subject is 256 bytes long"},
        {"file: a.plx\nfrom: Ann <70000,1\n", 2, "Name <address>"},
        {"file: a.plx\nsubject: \"a\\q\"\n", 2, "unknown escape \\q"},
        {"file: a.plx\nsubject: \"open\n", 2, "no closing double quote"},
        {"file: a.plx\nsubject: \"a\" b\n", 2, "after the closing double quote"},
        {"file: a.plx\nbreaks: cr\n", 2, "@b+crlf"},
        {"file: a.plx\nheader-word: 0x\n", 2, "header-word"},
        {"file: a.plx\nsecond-stamp: 1 2 3\n", 2, "needs 6 numbers"},
        {"file: a.plx\npart: type=1 size=4\n", 2, "not \"size\""},
        {"file: a.plx\npart: type=1\nbody: Hi\n", 1, "type 1"},
        {"file: a.plx\nsubject: \xFF\n", 2, "malformed UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ParseStoreDescription(c.text);
            // Not a fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << "no error";
        } catch (const DescriptionError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
        }
    }
}

// Gives each test a folder of its own in the system's temporary directory. Process id and test
// name both go into its name, so tests run side by side in separate processes don't delete each
// other's files.
class WriteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("quorvine-storewriter-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(WriteStoreTest, WritesEveryFileUnderTheOutputFolder) {
    const std::vector<StoreFile> files = ParseStoreDescription("file: CSERVE/ARCHIVE/0000A001.plx\n"
                                                               "subject: Hi\nbody: Hello\n"
                                                               "file: CSERVE/FCABINET/basket.in/"
                                                               "0000A002.plx\n");
    WriteStore(files, m_dir);
    for (const StoreFile& file : files) {
        std::ifstream in(m_dir / file.path, std::ios::binary);
        ASSERT_TRUE(in) << file.path;
        // The {} is a default iterator, which marks the end of the stream.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, EncodeMessage(file.message)) << file.path;
    }
}

TEST_F(WriteStoreTest, AFileThatCannotBeWrittenIsReported) {
    // An ofstream doesn't create folders, so without this the blocking file would never appear.
    std::filesystem::create_directories(m_dir);
    // The temporary stream closes at the end of the statement, so CSERVE is a plain file by the
    // time WriteStore needs a folder of that name.
    std::ofstream(m_dir / "CSERVE") << "a file where a folder should be";
    const std::vector<StoreFile> files = ParseStoreDescription("file: CSERVE/ARCHIVE/a.plx\n");
    EXPECT_THROW(WriteStore(files, m_dir), StoreWriterError);
    // A description file that doesn't exist has no line to name, so a StoreWriterError is
    // expected.
    EXPECT_THROW((void)ReadStoreDescription(m_dir / "missing.txt"), StoreWriterError);
}

} // namespace
