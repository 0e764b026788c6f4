// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"
#include "ExportStore.h"
#include "ListPrinter.h"
#include "Scan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A message shows once for each listed person it concerns: "Photos" stands under José Muñoz as
// received and under Margaret Ellison as sent. Within a heading the newest comes first by the real
// date, so 01/03/00 stands above 08/15/96, which an order by the two-digit year would turn round.
constexpr const char* LIST = "Hans Müller\n"
                             "  Mail from Hans Müller:\n"
                             "    08/15/96 Cut text\n"
                             "    08/15/95 Grüße aus München\n"
                             "  Mail sent to Hans Müller:\n"
                             "    08/15/96 Re: Grüße aus München\n"
                             "José Muñoz\n"
                             "  Mail from José Muñoz:\n"
                             "    09/02/95 Photos\n"
                             "Margaret Ellison\n"
                             "  Mail from Margaret Ellison:\n"
                             "    01/03/00 Happy new year\n"
                             "    08/15/96 Re: Grüße aus München\n"
                             "  Mail sent to Margaret Ellison:\n"
                             "    08/15/96 Cut text\n"
                             "    09/02/95 Photos\n"
                             "    08/15/95 Grüße aus München\n";

TEST(ListCommandTest, PrintsTheBrowsersLinesWithEveryLineOpened) {
    CExportStore store;
    EXPECT_EQ(store.Run({"list"}), EXPORT_FILES_SKIPPED);
    EXPECT_EQ(store.Out(), LIST);
    // The damaged file changes the exit code and is named on standard error, while standard output
    // still has to equal LIST exactly.
    EXPECT_NE(store.Err().find(store.Path("FCABINET/cabinet/Family/e.plx") +
                               ": cut short in the subject"),
              std::string::npos)
        << store.Err();
}

// Of the messages in LIST, the date leaves those of 1996 and 2000, and the search leaves one of
// these, shown under both its sender and its recipient. José Muñoz has no message left, so his
// name goes too. The subject does not hold "danke", so the search has to look beyond it.
TEST(ListCommandTest, TheStoreOptionsHoldBeforeTheCommandAsAfterIt) {
    CExportStore store;
    const std::vector<std::string> options = {"--include-archives", "--since", "12/31/95",
                                              "--search", "danke"};
    // Both argument lists are built from the same options, so the place of "list" is the one
    // difference between the runs.
    std::vector<std::string> after = {"list"};
    after.insert(after.end(), options.begin(), options.end());
    std::vector<std::string> before = options;
    before.push_back("list");
    (void)store.Run(after);
    // Kept for the comparison with the second run. It is checked against the full text first,
    // because two runs that both printed nothing would also agree.
    const std::string listed = store.Out();
    EXPECT_EQ(listed, "Hans Müller\n"
                      "  Mail sent to Hans Müller:\n"
                      "    08/15/96 Re: Grüße aus München\n"
                      "Margaret Ellison\n"
                      "  Mail from Margaret Ellison:\n"
                      "    08/15/96 Re: Grüße aus München\n");
    (void)store.Run(before);
    EXPECT_EQ(store.Out(), listed);
}

TEST(ListCommandTest, JsonHoldsTheSameTreeWithEachMessagesFields) {
    CExportStore store;
    EXPECT_EQ(store.Run({"list", "--json"}), EXPORT_FILES_SKIPPED);
    const std::string path = store.Dir() + "/list.json";
    // Binary mode keeps the bytes as printed, and the temporary stream is closed before Python
    // opens the file.
    std::ofstream(path, std::ios::binary) << store.Out();
    const std::string read = ReadWithPython("json", path);
    // After the line as listed come the file's name, the date with its time, the sender, the
    // recipient and the subject.
    EXPECT_NE(read.find("Hans Müller\n"
                        "  Mail from Hans Müller: (from)\n"
                        "    08/15/96 Cut text | f.plx | 1996-08-15 14:30 | Hans Müller | "
                        "Margaret Ellison | Cut text\n"),
              std::string::npos)
        << read;
    EXPECT_NE(read.find("  Mail sent to Hans Müller: (sent-to)\n"), std::string::npos) << read;
    // LIST has 17 line ends, so Python has to find 17 entries; a missing or an extra one fails
    // here even where the pieces looked for above are present.
    EXPECT_EQ(std::count(read.begin(), read.end(), '\n'),
              std::count(LIST, LIST + std::strlen(LIST), '\n'))
        << "a line for each line of the text list: " << read;
}

} // namespace

namespace {

// A message file whose name is not UTF-8 and whose texts would work on a
// terminal.
struct CHostileFile {
    // The store has to be declared before the path, whose initializer calls it; members are
    // initialized in the order of declaration.
    CExportStore store;
    std::string path = store.Path("FCABINET/basket.in/b\xFFq.plx");
    CHostileFile() {
        // The same relative name as in the path member: the tests look for the file under that
        // path, so the two have to change together.
        store.Write("FCABINET/basket.in/b\xFFq.plx",
                    storewriter::MakeMessage(storewriter::Text::Raw("\x1B[2Jwipe"),
                                             {storewriter::Text::Raw("Eve\x07"), "70000,101"},
                                             {"Bob", "71111,111"},
                                             storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                             storewriter::Text::Raw("text\x1B]0;t\x07")));
    }
};

TEST(ListCommandTest, JsonIsValidUtf8AndGivesAPathsBytesThatAreNot) {
    CHostileFile hostile;
    EXPECT_EQ(hostile.store.Run({"list", "--json"}), EXPORT_FILES_SKIPPED);
    const std::string json = hostile.store.Out();
    const std::string file = hostile.store.Dir() + "/list.json";
    std::ofstream(file, std::ios::binary) << json;
    const std::string read = ReadWithPython("json", file);
    // Python has decoded the JSON, so the control characters are back as they were in the file.
    // The byte 0xFF cannot stand in UTF-8 and reads as U+FFFD, the bytes EF BF BD.
    EXPECT_NE(
        read.find("    08/15/95 \x1B[2Jwipe | b\xEF\xBF\xBDq.plx | 1995-08-15 14:30 | Eve\x07 | "),
        std::string::npos)
        << read;
    // U+FFFD does not tell which byte it replaced, so the exact path is given as hex digits beside
    // it.
    EXPECT_NE(json.find("\"path_bytes\": \"" + HexBytes(hostile.path) + "\""), std::string::npos)
        << json;
    EXPECT_EQ(std::count(json.begin(), json.end(), '\x1B'), 0) << "written as \\u001b";
}

// The fixture's texts go through scan, list and show, and each output is checked twice: for the
// visible escape where the control character was, and for the absence of raw ones anywhere. The
// byte 0xFF in the file's name is escaped as well.
TEST(ListCommandTest, NoControlCharacterOfAFileReachesTheTerminal) {
    CHostileFile hostile;
    const struct {
        std::vector<std::string> arguments;
        std::string shown; // a piece of what is printed
    } cases[] = {
        {{"scan"}, "b\\xFFq.plx\t1995-08-15 14:30\tEve\\x07\tBob\t\\x1B[2Jwipe\n"},
        {{"list"}, "  Mail from Eve\\x07:\n    08/15/95 \\x1B[2Jwipe\n"},
        {{"show", hostile.path}, "From: Eve\\x07, 70000,101\n"},
        {{"show", hostile.path}, "\ntext\\x1B]0;t\\x07\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        (void)hostile.store.Run(c.arguments);
        const std::string out = hostile.store.Out();
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for less
        // than 0x20, hence the test for ch >= 0. Line feed and tab are let through because the
        // output is laid out with them; 0x7F lies above the range and is tested apart.
        EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) {
            return (ch >= 0 && ch < 0x20 && ch != '\n' && ch != '\t') || ch == 0x7F;
        })) << out;
    }
    (void)hostile.store.Run({"show", hostile.store.Path("FCABINET/basket.in/\x1B[2J.plx")});
    // The fixture wrote no file of this name, so show has to report it. A search that may match
    // only at position 0 tests the start of the message and leaves the reason after the path open.
    EXPECT_EQ(hostile.store.Err().rfind(
                  "quorvine-export: " + hostile.store.Path("FCABINET/basket.in/\\x1B[2J.plx"), 0),
              0u)
        << "on standard error too: " << hostile.store.Err();
}

} // namespace
