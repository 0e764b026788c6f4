// SPDX-License-Identifier: GPL-3.0-or-later
// A replace that cannot be finished: every name is looked at before a file
// is replaced, and what a failed run replaced is put back, byte for byte;
// the last line says what is left.
#include "ExportCommand.h"
#include "ExportStore.h"
#include "OutputTree.h"
#include "SmallFileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// Messages of about 16 KiB each, more than the small file system holds.
void AddBulk(const CExportStore& store, int count) {
    // 256 lines of 63 characters are 16,128 bytes of text before line breaks, so 64 such messages
    // hold 1,032,192 bytes.
    const std::vector<std::string> lines(256, std::string(63, 'x'));
    for (int i = 0; i < count; ++i)
        store.Write("FCABINET/basket.in/bulk" + std::to_string(i) + ".plx",
                    sw::MakeMessage("Bulk " + std::to_string(i), {"Ann Baker", "70000,101"},
                                    {"Bob", "71111,111"}, sw::Stamp::At(1999, 1, 2, 3, 4),
                                    sw::BodyTextFromUtf8(lines)));
}

// Each case exports the small store, grows it, then exports again over the first output until the
// disk is full. The tree read between the two runs is what the failed run has to leave.
TEST(InterruptedReplaceTest, AFullDiskLeavesTheFilesThatWereThere) {
    const struct {
        const char* command;
        const char* output;
    } cases[] = {{"mbox", "mail.mbox"},
                 {"mbox --per-folder", "folders"},
                 {"maildir", "Mail"},
                 {"eml", "eml"},
                 {"thunderbird", "Local Folders"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        CSmallFileSystem disk(512 * 1024);
        // The skip returns from the whole test, so the remaining commands are not tried either.
        if (!disk.Mounted())
            GTEST_SKIP() << disk.Reason();
        // Made anew for each command, so the bulk of one case is not in the first export of the
        // next.
        CExportStore store;
        const std::string output = (disk.Path() / c.output).string();
        std::vector<std::string> arguments = {c.command};
        // The table keeps the command and its option in one string, which also serves as the trace
        // label; Run takes them as separate arguments.
        if (arguments[0] == "mbox --per-folder")
            arguments = {"mbox", "--per-folder"};
        arguments.push_back(output);
        // What was there: an export of the store before the bulk came.
        ASSERT_EQ(store.Run(arguments), EXPORT_FILES_SKIPPED) << store.Err();
        // The snapshot comes after this rewrite, so the last comparison is with the rewritten
        // files, not with what the first export wrote.
        RewriteAsOlder(disk.Path());
        const auto before = OutputTree(disk.Path());

        // About twice the 524,288 bytes of the disk, so the new output cannot fit even with the
        // old one gone.
        AddBulk(store, 64);
        arguments.insert(arguments.begin() + 1, "--force");
        EXPECT_EQ(store.Run(arguments), EXPORT_FAILED);
        EXPECT_NE(store.Err().find("No space left on device\n"), std::string::npos) << store.Err();
        EXPECT_TRUE(store.Err().ends_with("quorvine-export: nothing exported: " + output +
                                          " is left as it was before\n"))
            << store.Err();
        EXPECT_EQ(OutputTree(disk.Path()), before) << "every file as it was, byte for byte";
    }
}

TEST(InterruptedReplaceTest, AFolderTreeWithADirectoryInAFilesPlaceReplacesNothing) {
    CExportStore store;
    const std::string output = store.Dir() + "/tb";
    ASSERT_EQ(store.Run({"thunderbird", output}), EXPORT_FILES_SKIPPED);
    RewriteAsOlder(output);
    // The file has to go before a directory can take its name.
    fs::remove(output + "/Out-Basket");
    fs::create_directory(output + "/Out-Basket");
    // The temporary stream closes at the end of the statement, so the bytes are on disk when the
    // tree is read.
    std::ofstream(output + "/Out-Basket/kept") << "the user's own";
    const auto before = OutputTree(output);

    EXPECT_EQ(store.Run({"thunderbird", "--force", output}), EXPORT_FAILED);
    // The whole of standard error is compared: no report of a skipped file may come with the
    // failure, though the first export returned EXPORT_FILES_SKIPPED.
    EXPECT_EQ(store.Err(), "quorvine-export: " + output +
                               "/Out-Basket is a directory, not a regular file\n"
                               "quorvine-export: nothing exported: " +
                               output + " is left as it was before\n");
    EXPECT_EQ(OutputTree(output), before) << "In-Basket and Cabinet as they were";
}

} // namespace
