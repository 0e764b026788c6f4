// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountText.h"
#include "ExportCommand.h"
#include "ExportStore.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "ShowText.h"
#include "ViewerContents.h"

#include <gtest/gtest.h>

namespace {

// Runs the show command on message files of a CExportStore and holds its exit code, output and
// error text to exact expectations. A stored message is checked as a whole, small messages written
// for the purpose check the line breaks of the body, and unreadable paths check the complaint.
TEST(ShowCommandTest, PrintsTheMessageAsTheViewerShowsIt) {
    CExportStore store;
    const std::string path = store.Path("FCABINET/basket.in/a.plx");
    EXPECT_EQ(store.Run({"show", path}), EXPORT_OK);
    EXPECT_EQ(store.Out(), "To: Margaret Ellison, 71234,567\n"
                           "From: Hans Müller, 70031,1234\n"
                           "Message ID: 950815.1430.HM\n"
                           "08/15/95 02:30 PM\n"
                           "\n"
                           "Liebe Margaret,\n"
                           "\n"
                           "From Munich with love.\n"
                           ">From the fair, too.\n"
                           "Viele Grüße, Hans\n");
    // The literal above pins the wording; this second comparison ties it to the viewer. The same
    // file, parsed directly and formatted from the viewer's contents, must give the very same
    // text.
    CMessageFile file(path);
    const CMessageHeader header(file);
    const CMessageDetails details(file);
    EXPECT_EQ(store.Out(), FormatShownMessage(MakeViewerContents(header, details)));
    EXPECT_EQ(store.Err(), "");
}

TEST(ShowCommandTest, TheViewersLineBreaksBecomeLineFeeds) {
    // A marker ending in LF followed by two further LFs: three line breaks;
    // an at sign without its b and a lone LF stay as they are.
    const struct {
        const char* name;
        std::string body;
        // What follows the blank line after the header. A body with text gains a closing line
        // feed, while an empty body adds nothing, not even that.
        const char* shown;
    } cases[] = {
        {"marker and further LFs", "one@b\n\n\ntwo", "one\n\n\ntwo\n"},
        {"marker ending in CR LF and a pair", "one@b\r\n\r\ntwo", "one\n\ntwo\n"},
        {"at sign and a lone LF", "a@c\nb", "a@c\nb\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExportStore store;
        store.Write("one.plx", storewriter::MakeMessage("S", {"A", "1,1"}, {"B", "2,2"},
                                                        storewriter::Stamp::At(1995, 1, 2, 0, 5),
                                                        storewriter::Text::Raw(c.body)));
        EXPECT_EQ(store.Run({"show", store.Path("one.plx")}), EXPORT_OK);
        // A message without an ID keeps the label and its trailing space, and 0:05 is shown as
        // 12:05 AM.
        EXPECT_EQ(store.Out(), std::string("To: B, 2,2\nFrom: A, 1,1\nMessage ID: \n"
                                           "01/02/95 12:05 AM\n\n") +
                                   c.shown);
    }
}

TEST(ShowCommandTest, AFileThatCannotBeReadIsNamed) {
    CExportStore store;
    const struct {
        std::string path;
        // Only the start of the reason: for the missing file, the words after the colon are left
        // open.
        const char* reason;
    } cases[] = {
        {store.Path("FCABINET/cabinet/Family/f.plx"), ": cut short in a part's content"},
        {store.Path("missing.plx"), ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(store.Run({"show", c.path}), EXPORT_FILES_SKIPPED);
        EXPECT_EQ(store.Out(), "");
        // rfind with position 0 can match at the very start only, so this is a prefix test.
        EXPECT_EQ(store.Err().rfind("quorvine-export: " + c.path + c.reason, 0), 0u) << store.Err();
    }
}

// A text of more than 2 GiB, most of it a hole, shown by the program in an
// address space of 1.5 GiB: its first 64 MiB and a notice of the rest, in
// memory that follows what is shown, not what the file claims.
TEST(ShowCommandTest, AHugeTextShowsItsStartInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit";
#endif
    constexpr std::uint64_t LENGTH = (2ULL << 30) + 4096;
    const std::string line = "line of text@b\n"; // shown as "line of text\n"
    std::string start;
    while (start.size() < SHOWN_TEXT_LENGTH + 100)
        start += line;
    CExportStore store;
    const CTempDir dir;
    const std::string huge = WriteSparseMessage(dir, "huge.plx", LENGTH, {{0, start}});
    if (huge.empty())
        GTEST_SKIP() << "the temporary directory keeps no sparse files";
    const CCommandResult result =
        RunProgram(store.Dir(), "show '" + huge + "'", "prlimit --as=1610612736");
    EXPECT_EQ(result.exitCode, EXPORT_OK) << result.errors;
    EXPECT_EQ(result.output.rfind("To: ", 0), 0u);
    EXPECT_NE(result.output.find("\n\nline of text\nline of text\n"), std::string::npos);
    // The cut falls inside a line, after "line".
    const std::string notice = "line\n\n[Only the first 64 MiB of this message's text are shown: " +
                               GroupedCount(LENGTH - SHOWN_TEXT_LENGTH) +
                               " bytes more are left out.]\n";
    EXPECT_EQ(
        result.output.substr(result.output.size() - std::min(result.output.size(), notice.size())),
        notice);
}

} // namespace
