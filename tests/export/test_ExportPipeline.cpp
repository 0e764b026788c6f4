// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundWriter.h"
#include "ExportFormat.h"
#include "ExportRun.h"
#include "ExportStore.h"
#include "MessageDetails.h"
#include "MessageWriter.h"
#include "OutputTree.h"
#include "ScanQueue.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// Checks the parts of an export run and then whole runs, above all what remains when a run is
// cancelled. The first tests cover the queue between scan and export, the order in which
// unreadable directories are named, and the writer's error reporting. For a cancel, RunCancelled
// wraps the format's own writer in one that counts messages and raises a flag in the observer,
// which the run asks whether to stop. The replace tests first export the store, alter the files
// and record the tree, then compare it after the cancelled run.
TEST(ScanQueueTest, HandsOnTheKeptAndSkippedFilesInScanOrder) {
    CScanQueue queue;
    constexpr int FILES = 2500;
    // The queue is filled by one thread while the test's own thread empties it, as the loop below
    // starts before the scan is done.
    std::thread scan([&queue] {
        for (int i = 0; i < FILES; ++i) {
            // In each hundred, number 7 is skipped and number 8 is left out by date, which makes
            // 25 of each in 2500.
            const auto outcome = i % 100 == 7   ? EFileOutcome::Skipped
                                 : i % 100 == 8 ? EFileOutcome::FilteredByDate
                                                : EFileOutcome::Kept;
            queue.OnMessageFile(std::to_string(i), {EFolderKind::Cabinet, std::to_string(i / 1000)},
                                outcome, nullptr, outcome == EFileOutcome::Kept ? "" : "why");
        }
        // Marks the end of the scan: without it the last Take could not know that no further files
        // will come.
        queue.Close({});
    });
    std::vector<CQueuedFile> taken;
    std::vector<std::size_t> sizes;
    // An empty batch means that the queue is closed and used up, not that the scan is slow.
    for (auto files = queue.Take(1024); !files.empty(); files = queue.Take(1024)) {
        sizes.push_back(files.size());
        taken.insert(taken.end(), files.begin(), files.end());
    }
    scan.join();
    // The sizes are 1024, 1024 and 427, the 25 files left out by date not being counted. They hold
    // however the threads interleave, so Take has to wait for a full batch or for the close.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1024, 1024, 2500 - 25 - 2048}));
    int expected = 0;
    for (const CQueuedFile& file : taken) {
        // The number after 7 is therefore 9, then 107 is followed by 109, and so on.
        if (expected % 100 == 8)
            ++expected; // left out by the date: not handed on
        EXPECT_EQ(file.m_strPath, std::to_string(expected));
        EXPECT_EQ(file.m_pFolder->m_strName, std::to_string(expected / 1000));
        EXPECT_EQ(file.m_bSkipped, expected % 100 == 7);
        EXPECT_EQ(file.m_strReason, file.m_bSkipped ? "why" : "");
        ++expected;
    }
    // The last file is number 2499, so the counter ends at 2500; a file lost at the end would show
    // here.
    EXPECT_EQ(expected, FILES);
}

TEST(ExportRunTest, DirectoriesThatCannotBeListedAreNamedInTheOrderOfTheirNames) {
    // As the scan reports them: every In-Basket, then every cabinet.
    const std::vector<CUnreadableDirectory> scanned = {
        {"/s/ARCHIVE", "gone", EStoreDirectoryKind::Archive},
        {"/s/FC/basket.in", "denied", EStoreDirectoryKind::Folder},
        {"/s/FC/Cabinet", "denied", EStoreDirectoryKind::Folder},
        {"/s/FC/CABINET/b", "denied", EStoreDirectoryKind::Folder},
        {"/s/FC/CABINET/a", "denied", EStoreDirectoryKind::Folder},
    };
    std::vector<std::string> named;
    for (const CUnreadableDirectory& directory : UnreadableInNamedOrder(scanned))
        named.push_back(directory.m_strPath);
    // The order is that of the bytes: capitals sort before small letters, so CABINET precedes
    // Cabinet, and basket.in comes last.
    EXPECT_EQ(named, (std::vector<std::string>{"/s/ARCHIVE", "/s/FC/CABINET/a", "/s/FC/CABINET/b",
                                               "/s/FC/Cabinet", "/s/FC/basket.in"}));
}

TEST(BackgroundWriterTest, AWriteThatFailsIsReported) {
    // On Linux this device accepts an open for writing but fails writes with "No space left on
    // device".
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor is closed, so it cannot
        // write to a closed one.
        CBackgroundWriter writer(fd, "/dev/full");
        // Outside the try block on purpose of the check: the failure is expected from Drain, which
        // waits for the bytes given so far.
        writer.Give({"some bytes"});
        try {
            writer.Drain();
            ADD_FAILURE() << "the write went through";
        } catch (const CExportError& error) {
            EXPECT_STREQ(error.what(), "cannot write /dev/full: No space left on device");
        }
        // The failure sticks: once a write has failed, the writer takes no further bytes.
        EXPECT_THROW(writer.Give({"more"}), CExportError);
    }
    ::close(fd);
}

} // namespace

namespace {

// Cancels the run once the writer has taken a given number of messages.
class CCancellingWriter final : public IMessageWriter {
public:
    // Owns the wrapped writer but holds just a reference to the flag, which therefore has to
    // outlive this object.
    CCancellingWriter(std::unique_ptr<IMessageWriter> writer, std::size_t after,
                      std::atomic<bool>& cancel)
        : m_pWriter(std::move(writer)), m_nAfter(after), m_bCancel(cancel) {}

    // The shaping methods pass straight through, so the output is that of the real format and the
    // cancel alone differs.
    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override {
        return m_pWriter->Shape(mail);
    }
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override {
        return m_pWriter->ShapeHead(mail);
    }
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override {
        return m_pWriter->ShapeLines(lines);
    }
    [[nodiscard]] std::string ShapeEnd() const override { return m_pWriter->ShapeEnd(); }
    // The message is written before it is counted, so with 3 the flag goes up after the third is
    // taken. The count starts at 1, so a value of 0 would never cancel.
    void Write(CExportItem& item) override {
        m_pWriter->Write(item);
        if (++m_nWritten == m_nAfter)
            m_bCancel = true;
    }
    void Finish() override { m_pWriter->Finish(); }
    // Passed on, since the wrapped writer is the one that knows what it wrote and has to take
    // back.
    void Abandon() noexcept override { m_pWriter->Abandon(); }
    [[nodiscard]] std::vector<std::string> Left() const override { return m_pWriter->Left(); }

private:
    std::unique_ptr<IMessageWriter> m_pWriter;
    std::size_t m_nAfter;
    std::size_t m_nWritten = 0;
    std::atomic<bool>& m_bCancel;
};

class CCancelObserver final : public IExportObserver {
public:
    void OnUnreadableDirectory(const CUnreadableDirectory&) override {}
    void OnPassedOver(const CPassedOverFolder&) override {}
    void OnSkipped(const std::string&, const std::string&) override {}
    void OnProgress(const CExportProgress&) override {}
    [[nodiscard]] bool CancelRequested() const override { return m_bCancel; }

    // Atomic because the writer sets it while the run reads it, possibly on different threads.
    std::atomic<bool> m_bCancel = false;
};

// Runs the plan with its format's writer, cancelled once the writer has
// taken `after` messages.
CExportResult RunCancelled(const CExportPlan& plan, std::size_t after) {
    // The check comes first because both the run and the writer need the target it yields. EXPECT
    // is used since an ASSERT cannot stand in a function that returns a value.
    const CTargetCheck check = CheckTarget(plan);
    EXPECT_EQ(check.m_kind, CTargetCheck::EKind::Ready) << check.m_strReason;
    // Lives until ExportStore has returned, which keeps the flag valid for the writer that refers
    // to it.
    CCancelObserver observer;
    return ExportStore(
        plan, check.m_target,
        [&] {
            return std::make_unique<CCancellingWriter>(
                MakeMessageWriter(plan.m_format, check.m_target), after, observer.m_bCancel);
        },
        observer);
}

// Every format, each to an output under out/.
const struct {
    EExportFormat format;
    const char* output;
} EVERY_FORMAT[] = {{EExportFormat::Mbox, "out/mail.mbox"},
                    {EExportFormat::MboxPerFolder, "out/folders"},
                    {EExportFormat::Maildir, "out/Mail"},
                    {EExportFormat::Eml, "out/eml"},
                    {EExportFormat::Thunderbird, "out/Local Folders"}};

// Sets no earliest date; a test that wants one adds it to the result.
CScanSettings WholeStore(const CExportStore& store) {
    CScanSettings settings;
    settings.m_strFileCabinetDir = store.Path("FCABINET");
    settings.m_strArchiveDir = store.Path("ARCHIVE");
    settings.m_bIncludeArchives = true;
    return settings;
}

// The target of a replace: the store exported into out/ (output, under the
// store's directory), every file then written over. Returns the output's
// path and how many messages it holds.
std::pair<std::string, std::size_t> ExportedBefore(const CExportStore& store, EExportFormat format,
                                                   const char* output) {
    const std::string path = store.Dir() + "/" + output;
    // The outputs lie below out/, so that directory is made before the export, and a look at it
    // also shows temporaries left beside the output.
    fs::create_directory(store.Dir() + "/out");
    CCancelObserver never;
    const CExportResult result = RunExport({format, path, WholeStore(store), false}, never);
    EXPECT_EQ(result.m_end, EExportEnd::Exported);
    // A second export of the same store could yield the same bytes, and a file that was not put
    // back would go unnoticed; altered files make it visible.
    RewriteAsOlder(store.Dir() + "/out");
    return {path, result.m_nExported};
}

// Keeps every progress the run tells.
class CProgressRecorder final : public IExportObserver {
public:
    void OnUnreadableDirectory(const CUnreadableDirectory&) override {}
    void OnPassedOver(const CPassedOverFolder&) override {}
    void OnSkipped(const std::string&, const std::string&) override {}
    // Keeps a copy of each report in the order told, for checks after the run.
    void OnProgress(const CExportProgress& progress) override { m_told.push_back(progress); }

    std::vector<CExportProgress> m_told;
};

TEST(ExportProgressTest, ATotalIsToldOnlyOnceFinalAndWhatIsDoneOnlyGrows) {
    // Several batches of messages over several folders, some older than
    // the earliest date, beside the store's own files.
    CExportStore store;
    const sw::Message recent = sw::MakeMessage("Recent", {"Ann", "1,1"}, {"Bob", "2,2"},
                                               sw::Stamp::At(1999, 1, 2), sw::Text::Raw("Hi"));
    const sw::Message old = sw::MakeMessage("Old", {"Ann", "1,1"}, {"Bob", "2,2"},
                                            sw::Stamp::At(1980, 1, 2), sw::Text::Raw("Hi"));
    // Every tenth message is the one of 1980, so 300 of the 3000 fall before the earliest date set
    // below.
    for (int i = 0; i < 3000; ++i)
        store.Write("FCABINET/cabinet/F" + std::to_string(i % 4) + "/" + std::to_string(i) + ".plx",
                    i % 10 == 0 ? old : recent);
    CScanSettings settings = WholeStore(store);
    settings.m_strEarliestDate = "1/1/90";
    CProgressRecorder recorder;
    const CExportResult result =
        RunExport({EExportFormat::Mbox, store.Dir() + "/all.mbox", settings, false}, recorder);
    ASSERT_EQ(result.m_end, EExportEnd::Exported);
    // The 7 are the store's own files, which the run reads as well.
    const std::size_t files = 3000 + 7;
    EXPECT_EQ(result.m_nExported + result.m_nSkipped + result.m_leftOut.Total(), files);
    EXPECT_EQ(result.m_leftOut.m_nDate, 300u);
    // Makes sure the loop below has enough reports to compare.
    ASSERT_GE(recorder.m_told.size(), 3u);
    std::size_t done = 0;
    bool totalTold = false;
    for (const CExportProgress& progress : recorder.m_told) {
        // Fails when a report lacks a total after an earlier one had it.
        EXPECT_TRUE(!totalTold || progress.m_total) << "a total once told stays";
        totalTold = progress.m_total.has_value();
        // A report without a total passes; one with a total must already name the final 3007.
        EXPECT_EQ(progress.m_total.value_or(files), files) << "never a total still growing";
        EXPECT_GE(progress.Done(), done);
        EXPECT_LE(progress.Done(), progress.m_nRead);
        done = progress.Done();
    }
}

TEST(ExportCancelTest, ACancelledRunLeavesNothingOfItsOutput) {
    for (const auto& c : EVERY_FORMAT) {
        SCOPED_TRACE(c.output);
        // A new store for each format, so that out/ starts empty.
        CExportStore store;
        const std::string output = store.Dir() + "/" + c.output;
        const CScanSettings settings = WholeStore(store);
        fs::create_directory(store.Dir() + "/out");
        const CExportResult result = RunCancelled({c.format, output, settings, false}, 3);
        EXPECT_EQ(result.m_end, EExportEnd::Cancelled);
        // Exactly as many as the writer took before the flag went up: the run looks at the flag
        // before it writes another message.
        EXPECT_EQ(result.m_nExported, 3u) << "it stops at once";
        EXPECT_TRUE(fs::is_empty(store.Dir() + "/out")) << "nothing left, no temporary either";
    }
}

TEST(ExportCancelTest, ACancelledRunLeavesWhatWasThereBefore) {
    CExportStore store;
    const std::string output = store.Dir() + "/Mail";
    // Part of a Maildir exists already, so the take-back must tell directories that were there
    // from those the run made.
    fs::create_directories(output + "/In-Basket/cur");
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the run starts.
    std::ofstream(output + "/mine.txt") << "kept";
    std::ofstream(store.Dir() + "/mail.mbox") << "an older mbox";
    CScanSettings settings;
    settings.m_strFileCabinetDir = store.Path("FCABINET");
    for (const auto& [format, path] : {std::pair{EExportFormat::Maildir, output},
                                       std::pair{EExportFormat::Mbox, store.Dir() + "/mail.mbox"}})
        EXPECT_EQ(RunCancelled({format, path, settings, true}, 2).m_end, EExportEnd::Cancelled);
    EXPECT_EQ(FileBytes(output + "/mine.txt"), "kept");
    EXPECT_TRUE(fs::is_empty(output + "/In-Basket/cur"));
    EXPECT_TRUE(fs::is_directory(output + "/In-Basket/cur")) << "it was there before";
    // The store has an Out-Basket, but the target had none before, so this one may not stay.
    EXPECT_FALSE(fs::exists(output + "/Out-Basket"));
    EXPECT_EQ(FileBytes(store.Dir() + "/mail.mbox"), "an older mbox");
}

TEST(ExportCancelTest, ACancelledReplaceLeavesEveryFileAsItWas) {
    // The target holds an export of the same store, under the names the run
    // writes again, and a file of the user's own. One message is written in
    // pieces; the cancel comes after each message in turn.
    for (const auto& c : EVERY_FORMAT) {
        SCOPED_TRACE(c.output);
        CExportStore store;
        // Longer than the text held in memory, so it takes the path through ShapeHead, ShapeLines
        // and ShapeEnd.
        store.Write("FCABINET/basket.in/long.plx", LongMessage(2 * HELD_TEXT_LENGTH));
        const auto [output, exported] = ExportedBefore(store, c.format, c.output);
        const std::string out = store.Dir() + "/out";
        const CScanSettings settings = WholeStore(store);
        std::ofstream(out + "/mine.txt") << "the user's own";
        // Recorded after the user's own file is added, so that file is compared as well.
        const auto before = OutputTree(out);

        // The last round cancels after the final message: even then the run must end as cancelled
        // and put everything back. Each round starts from the tree the one before restored.
        for (std::size_t after = 1; after <= exported; ++after) {
            SCOPED_TRACE(after);
            const CExportResult result = RunCancelled({c.format, output, settings, true}, after);
            EXPECT_EQ(result.m_end, EExportEnd::Cancelled);
            EXPECT_EQ(result.m_left, std::vector<std::string>{});
            EXPECT_EQ(OutputTree(out), before) << "every file as it was, byte for byte";
        }
    }
}

// Many folders under a low limit of open files: the writers let go of the
// files and directories of the folders they left, and the take-back opens
// each again to put back every file the run replaced (a Maildir's and the
// .eml files, placed as they are written) or to remove the temporaries (the
// folder files, placed when the run is whole).
TEST(ExportCancelTest, ACancelledReplaceUnderALowLimitOfOpenFilesPutsEveryFileBack) {
    constexpr int FOLDER_COUNT = 200;
    // Soft and hard limit alike: with 200 folders, one descriptor kept open for each would soon
    // pass 64.
    constexpr rlimit LOW_LIMIT = {64, 64};
    for (const auto& c : EVERY_FORMAT) {
        SCOPED_TRACE(c.output);
        CExportStore store;
        for (int i = 0; i < FOLDER_COUNT; ++i)
            store.Write("FCABINET/cabinet/F" + std::to_string(i) + "/a.plx",
                        storewriter::MakeMessage("Folder " + std::to_string(i),
                                                 {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                                                 storewriter::Stamp::At(1996, 3, 4, 10, 0),
                                                 storewriter::BodyTextFromUtf8({"Hello"})));
        // The earlier export runs before the limit is lowered, in the test's own process.
        const std::string output = ExportedBefore(store, c.format, c.output).first;
        const std::string out = store.Dir() + "/out";
        const CScanSettings settings = WholeStore(store);
        const auto before = OutputTree(out);

        // The statement runs in a child process, so the lowered limit ends with it. The cancel
        // comes after 150 messages, well beyond 64 folders, and what is printed to the error
        // stream helps to explain a wrong exit code.
        EXPECT_EXIT(
            {
                ::setrlimit(RLIMIT_NOFILE, &LOW_LIMIT);
                const CExportResult result =
                    RunCancelled({c.format, output, settings, true}, FOLDER_COUNT - 50);
                for (const std::string& left : result.m_left)
                    std::cerr << left << "\n";
                const bool asBefore = OutputTree(out) == before;
                std::cerr << (asBefore ? "" : "the output differs from what was there\n");
                std::exit(result.m_end == EExportEnd::Cancelled && result.m_left.empty() && asBefore
                              ? 0
                              : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
