#include "ExportCommand.h"
#include "ExportStore.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr const char* kList = "Hans Müller\n"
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
    EXPECT_EQ(store.Out(), kList);
    EXPECT_NE(store.Err().find(store.Path("FCABINET/cabinet/Family/e.plx") +
                               ": cut short in the subject"),
              std::string::npos)
        << store.Err();
}

TEST(ListCommandTest, TheStoreOptionsHoldBeforeTheCommandAsAfterIt) {
    CExportStore store;
    const std::vector<std::string> options = {"--include-archives", "--since", "12/31/95",
                                              "--search", "danke"};
    std::vector<std::string> after = {"list"};
    after.insert(after.end(), options.begin(), options.end());
    std::vector<std::string> before = options;
    before.push_back("list");
    (void)store.Run(after);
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
    std::ofstream(path, std::ios::binary) << store.Out();
    const std::string read = ReadWithPython("json", path);
    EXPECT_NE(read.find("Hans Müller\n"
                        "  Mail from Hans Müller: (from)\n"
                        "    08/15/96 Cut text | f.plx | 1996-08-15 14:30 | Hans Müller | "
                        "Margaret Ellison | Cut text\n"),
              std::string::npos)
        << read;
    EXPECT_NE(read.find("  Mail sent to Hans Müller: (sent-to)\n"), std::string::npos) << read;
    EXPECT_EQ(std::count(read.begin(), read.end(), '\n'),
              std::count(kList, kList + std::strlen(kList), '\n'))
        << "a line for each line of the text list: " << read;
}

} // namespace
