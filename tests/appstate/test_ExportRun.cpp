// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountText.h"
#include "ExportChoices.h"
#include "ExportJob.h"
#include "ExportSummary.h"
#include "SettingsDir.h"
#include "StoreWriter.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// Follows an export from the user's choices to the text shown at its end. The first tests need no
// files: they hand made-up progress and outcomes to the text functions and compare whole
// sentences. The later ones use a fixture with a small mail store on disk, turn its settings into
// scan settings for a scope, check a target, and run real jobs. A job works on its own thread, so
// its outcome is read only through Finished, which polls snapshots until the job says it has
// ended.
TEST(ExportTextsTest, CountsHaveThousandsSeparatorsAndProgressTellsATotalOnlyOnceFinal) {
    // The values sit on both sides of the first separator, 999 and 1000, and go on to a number
    // that needs two.
    const std::pair<std::size_t, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : counts)
        EXPECT_EQ(GroupedCount(count), text);
    const struct {
        // The values are the messages exported, the files skipped, the files left out, the files
        // found so far, and the total once it is known. Without a total the text gives the files
        // found; with one it gives 8000 + 2 + 190 = 8,192 done, and the 9000 found is not shown.
        CExportProgress progress;
        const char* text;
    } cases[] = {
        {{1024, 0, 0, 2030, std::nullopt}, "Reading mail: 2,030 files, 1,024 messages exported"},
        {{0, 0, 0, 1, std::nullopt}, "Reading mail: 1 file, 0 messages exported"},
        // Done counts the files skipped and left out with those exported.
        {{8000, 2, 190, 9000, 9217}, "8,192 of 9,217 files, 8,000 messages exported"},
        {{1, 0, 0, 1, 1}, "1 of 1 file, 1 message exported"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressText(c.progress), c.text);
    // The second argument changes only the last word, from exported to uploaded; the counting is
    // the same.
    EXPECT_EQ(ProgressText({8000, 2, 190, 9000, 9217}, true),
              "8,192 of 9,217 files, 8,000 messages uploaded");
}

TEST(ExportSummaryTest, TellsCountsSkippedFilesAndWhereTheExportWent) {
    // The values in order are the messages exported, the files skipped, whether it was cancelled,
    // the failure text, the folders passed over, what could not be taken back, and the counts the
    // filters left out. The tests below fill the same places.
    const CExportOutcome done{12345, {{"/s/a.plx", "cut short"}}, false, {}, {}, {}, {}};
    const CScanSettings scan;
    // The last argument says that the target is a single file, so the folder to open is its
    // parent. For a folder target, as in the next call, it is the target itself.
    const CExportSummary summary = SummariseExport(done, scan, "/home/u/mail.mbox", true);
    EXPECT_EQ(summary.m_strHeadline, "12,345 messages exported, 1 file skipped.");
    EXPECT_EQ(summary.m_details, std::vector<std::string>{"/s/a.plx: cut short"});
    EXPECT_EQ(summary.m_strTarget, "/home/u/mail.mbox");
    EXPECT_EQ(summary.m_strFolder, "/home/u") << "a file's folder is opened";
    EXPECT_EQ(
        SummariseExport({1, {}, false, {}, {}, {}, {}}, scan, "/home/u/Mail", false).m_strFolder,
        "/home/u/Mail");
    // A bare file name has no parent in its path, so the current directory is given instead of an
    // empty folder.
    EXPECT_EQ(SummariseExport({1, {}, false, {}, {}, {}, {}}, scan, "mail.mbox", true).m_strFolder,
              ".");

    // Seven messages had been exported, yet the headline gives no number, since none of them was
    // kept.
    const CExportSummary cancelled =
        SummariseExport({7, {}, true, {}, {}, {}, {}}, scan, "/x", false);
    EXPECT_EQ(cancelled.m_strHeadline, "The export was cancelled. Nothing of it was kept, and the "
                                       "files it replaced were put back.");
    EXPECT_EQ(cancelled.m_strTarget, "") << "nothing to open";
    // The failure text is set into the sentence and the full stop comes from the summary, so a
    // failure text should not end in one.
    const CExportSummary failed =
        SummariseExport({0, {}, false, "cannot write /x: No space", {}, {}, {}}, scan, "/x", false);
    EXPECT_EQ(failed.m_strHeadline, "The export failed: cannot write /x: No space. Nothing of it "
                                    "was kept, and the files it replaced were put back.");
    EXPECT_EQ(failed.m_strFolder, "");

    // What could not be taken back comes first in the details, then the
    // files skipped and the folders passed over.
    const CExportSummary left = SummariseExport({3,
                                                 {{"/s/a.plx", "cut short"}},
                                                 true,
                                                 {},
                                                 {{"/s/cabinet/.Trash", "a hidden folder"}},
                                                 {"/x/b could not be put back: why"},
                                                 {}},
                                                scan, "/x", false);
    // One entry that could not be taken back is enough to replace the promise that nothing was
    // kept.
    EXPECT_EQ(left.m_strHeadline, "The export was cancelled. Not all of it could be taken back: "
                                  "Details lists what is left.");
    EXPECT_EQ(left.m_details,
              (std::vector<std::string>{"/x/b could not be put back: why", "/s/a.plx: cut short",
                                        "/s/cabinet/.Trash: a hidden folder; passed over"}));
}

TEST(ExportSummaryTest, CountsAndNamesTheFoldersPassedOverAfterTheFilesSkipped) {
    const CPassedOverFolder hidden{"/s/cabinet/.Trash", "a hidden folder"};
    const CPassedOverFolder loop{"/s/cabinet/Loop", "a link that loops"};
    const struct {
        std::vector<CPassedOverFolder> passedOver;
        const char* headline;
    } cases[] = {
        {{hidden}, "2 messages exported, 1 file skipped, 1 folder passed over."},
        {{hidden, loop}, "2 messages exported, 1 file skipped, 2 folders passed over."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        // The skipped file is the same in both cases, so only the folder count changes, from "1
        // folder" to "2 folders".
        const CExportSummary summary = SummariseExport(
            {2, {{"/s/a.plx", "cut short"}}, false, {}, c.passedOver, {}, {}}, {}, "/x", false);
        EXPECT_EQ(summary.m_strHeadline, c.headline);
        // Built in the order the summary must keep: skipped files first, then the folders as they
        // were listed, each with "; passed over" at its end.
        std::vector<std::string> details = {"/s/a.plx: cut short"};
        for (const CPassedOverFolder& folder : c.passedOver)
            details.push_back(folder.m_strPath + ": " + folder.m_strReason + "; passed over");
        EXPECT_EQ(summary.m_details, details);
    }
}

TEST(ExportSummaryTest, CountsWhatEachFilterLeftOutAndWhereToTakeItIn) {
    CScanSettings scan;
    scan.m_strEarliestDate = "1/1/99";
    // The hex escape ends at L because L is no hex digit. A letter from A to F right after it
    // would be read as part of the number.
    scan.m_strSearch = "K\xD6LN"; // as the settings hold it, in Windows-1252
    const std::string date = " older than 1/1/99 (Options > Set Earliest Date)";
    // The same word with its second letter as a Unicode character: the headline must convert the
    // search text, not copy its bytes.
    const std::string search = " without \"K\u00D6LN\" (Options > Search for String)";
    const std::string archive = " in the archive (Include Archives is off)";
    const std::string whole = " The whole store takes in every message.";
    const struct {
        // The counts stand in the order archive, date, search, but the headline tells date,
        // search, archive. So {2, 2436, 7} reads as 2,436 older, 7 without the text, 2 in the
        // archive.
        CLeftOutCounts leftOut;
        std::string headline;
    } cases[] = {
        {{}, "2,577 messages exported, 4 files skipped."},
        {{0, 2436, 0},
         "2,577 messages exported. Left out: 2,436" + date + "; 4 files skipped." + whole},
        {{0, 0, 1}, "2,577 messages exported. Left out: 1" + search + "; 4 files skipped." + whole},
        {{2, 0, 0},
         "2,577 messages exported. Left out: 2" + archive + "; 4 files skipped." + whole},
        {{2, 2436, 7},
         "2,577 messages exported. Left out: 2,436" + date + ", 7" + search + ", 2" + archive +
             "; 4 files skipped." + whole},
    };
    // Four equal entries will do, since the headline only counts them.
    const std::vector<CSkippedFile> skipped(4, {"/s/a.plx", "cut short"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        const CExportOutcome outcome{2577, skipped, false, {}, {}, {}, c.leftOut};
        // A filter that left out nothing is not named, and with all three at zero the closing hint
        // about the whole store goes too, as in the first case.
        EXPECT_EQ(SummariseExport(outcome, scan, "/x", false).m_strHeadline, c.headline);
    }
}

// Gives each test its own store: three messages in the cabinet, an empty archive, and settings
// that point at both. Every path lies under the temporary directory, so a test may delete or add
// folders without touching another.
class ExportChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths are written in full, because the defaults are relative and would lead to
        // wherever the tests are run from.
        m_dir.WriteIni("[Settings]\r\nFileCabinetDirectory=" + Path("FCABINET/") +
                       "\r\nArchiveDirectory=" + Path("ARCHIVE/") +
                       "\r\nEarliestMessageDate=1/1/96\r\n");
        // The years are 1990, 1995 and 2000, each on 2 January. With the earliest date 1/1/96 only
        // the last passes, which is why the counts below are 1 exported and 2 left out.
        for (int i = 0; i < 3; ++i) {
            sw::Message mail =
                sw::MakeMessage("Hi", {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                                sw::Stamp::At(1990 + 5 * i, 1, 2), sw::BodyTextFromUtf8({"Hello"}));
            // The messages are alike but for their dates, so each gets an ID of its own.
            mail.messageId = "ID" + std::to_string(i);
            sw::WriteMessageFile(Path("FCABINET/basket.in/" + std::to_string(i) + ".plx"), mail);
        }
        // Nothing is put in it, but it must exist: an archive that cannot be listed is reported as
        // skipped, as a later test shows.
        fs::create_directories(Path("ARCHIVE"));
        m_settings.emplace(m_dir.Path());
    }
    // Joins with a plain slash and leaves the rest as given, so "FCABINET/" keeps its closing
    // slash in the settings file.
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return m_dir.Path() + "/" + relative;
    }

    CSettingsDir m_dir;
    std::optional<CAppSettings> m_settings; // read once the settings file is there
};

TEST_F(ExportChoicesTest, TheWholeStoreHasEveryDateTheArchiveAndNoSearch) {
    // Set so that the whole store has a search to drop; an empty one would prove nothing below.
    m_settings->SetSearch("HELLO");
    const CScanSettings listed = ExportScanSettings(*m_settings, EExportScope::Listed);
    EXPECT_EQ(listed.m_strEarliestDate, "1/1/96");
    EXPECT_EQ(listed.m_strSearch, "HELLO");
    EXPECT_FALSE(listed.m_bIncludeArchives);
    // The whole store overrides the date, the search and the archive switch only; the cabinet
    // directory still comes from the settings.
    const CScanSettings whole = ExportScanSettings(*m_settings, EExportScope::WholeStore);
    EXPECT_EQ(whole.m_strEarliestDate, "1/1/70");
    EXPECT_EQ(whole.m_strSearch, "");
    EXPECT_TRUE(whole.m_bIncludeArchives);
    EXPECT_EQ(whole.m_strFileCabinetDir, listed.m_strFileCabinetDir);
}

TEST_F(ExportChoicesTest, ATargetIsCheckedBeforeAnythingIsWritten) {
    fs::create_directories(Path("full"));
    // The unnamed stream is closed at the end of the statement, so the file and its content are on
    // disk before the checks run. It also makes "full" a folder that is not empty.
    std::ofstream(Path("full/x")) << "x";
    std::ofstream(Path("old.mbox")) << "x";
    // The link may be made although "nowhere" does not exist, and it must stay that way for the
    // refusal expected below.
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    const std::string full = Path("full");
    const struct {
        EExportFormat format;
        std::string target;
        // True stands for a user who has already agreed to replace. It turns AskToReplace into
        // Ready, as for old.mbox, but lifts no refusal: a directory as an Mbox target or a folder
        // inside the store is still refused.
        bool replace;
        CExportCheck::EKind kind;
        std::string text;
    } cases[] = {
        {EExportFormat::Mbox, "", false, CExportCheck::EKind::Refused,
         "Choose the file or folder to export to."},
        {EExportFormat::Mbox, Path("new.mbox"), false, CExportCheck::EKind::Ready, ""},
        {EExportFormat::Mbox, Path("old.mbox"), false, CExportCheck::EKind::AskToReplace,
         "\"" + Path("old.mbox") + "\" exists already.\r\nDo you want to replace it?"},
        {EExportFormat::Mbox, Path("old.mbox"), true, CExportCheck::EKind::Ready, ""},
        {EExportFormat::Mbox, full, true, CExportCheck::EKind::Refused, full + " is a directory"},
        {EExportFormat::Maildir, Path("new"), false, CExportCheck::EKind::Ready, ""},
        {EExportFormat::Thunderbird, full, false, CExportCheck::EKind::AskToReplace,
         "\"" + full +
             "\" holds files already.\r\nDo you want to export into it, replacing files "
             "of the same names?"},
        {EExportFormat::Eml, full, true, CExportCheck::EKind::Ready, ""},
        {EExportFormat::Eml, Path("old.mbox"), true, CExportCheck::EKind::Refused,
         Path("old.mbox") + " is a regular file, not a directory"},
        {EExportFormat::Maildir, Path("dangling"), true, CExportCheck::EKind::Refused,
         Path("dangling") + " is a link to " + Path("nowhere") +
             ", which cannot be followed: No such file or directory"},
        {EExportFormat::Eml, Path("FCABINET/basket.in/out"), true, CExportCheck::EKind::Refused,
         Path("FCABINET/basket.in/out") +
             " lies in the mail store, which the exporter never writes into"},
    };
    const CScanSettings scan = ExportScanSettings(*m_settings, EExportScope::Listed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The scan settings go in as well, since they hold the store's directories, and a target
        // inside those must be recognised.
        const CExportCheck check =
            CheckExportChoices({c.format, c.target, EExportScope::Listed}, scan, c.replace);
        EXPECT_EQ(check.m_kind, c.kind);
        EXPECT_EQ(check.m_strText, c.text);
    }
    // Both targets were found Ready above, so this shows that even a passed check creates neither.
    EXPECT_FALSE(fs::exists(Path("new.mbox")));
    EXPECT_FALSE(fs::exists(Path("new")));
}

// Waits for the job's end.
CExportSnapshot Finished(const CExportJob& job) {
    // At most 2000 waits of 5 ms, about ten seconds, so a job that hangs fails the test instead of
    // stopping the whole run.
    for (int i = 0; i < 2000; ++i) {
        const CExportSnapshot snapshot = job.Snapshot();
        // The very snapshot that says finished is returned, so its progress and outcome belong to
        // the same moment.
        if (snapshot.m_bFinished)
            return snapshot;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty snapshot lets the caller go on to its own checks.
    ADD_FAILURE() << "the export did not end";
    return {};
}

TEST_F(ExportChoicesTest, AJobExportsOnItsThreadAndTellsWhatItDid) {
    const std::string target = Path("mail.mbox");
    // There is no call to start the job: constructing it is enough, and Finished then waits for
    // it.
    CExportJob listed({EExportFormat::Mbox, target, EExportScope::Listed},
                      ExportScanSettings(*m_settings, EExportScope::Listed));
    const CExportSnapshot done = Finished(listed);
    EXPECT_EQ(done.m_outcome.m_nExported, 1u) << "1990 and 1995 are before the earliest date";
    EXPECT_TRUE(done.m_outcome.m_skipped.empty());
    EXPECT_EQ(done.m_outcome.m_strFailure, "");
    EXPECT_EQ(done.m_outcome.m_leftOut.m_nDate, 2u);
    EXPECT_EQ(done.m_progress.m_total, 3u);
    // One exported and two left out by date make the three done, equal to the total.
    EXPECT_EQ(done.m_progress.Done(), 3u) << "every file listed is accounted for";
    EXPECT_TRUE(fs::is_regular_file(target));

    // Removed only after the first job has ended. The whole store includes the archive, so the
    // second job meets a directory it cannot list, yet still exports the cabinet's three messages.
    fs::remove_all(Path("ARCHIVE"));
    CExportJob whole({EExportFormat::Eml, Path("eml"), EExportScope::WholeStore},
                     ExportScanSettings(*m_settings, EExportScope::WholeStore));
    const CExportOutcome outcome = Finished(whole).m_outcome;
    EXPECT_EQ(outcome.m_nExported, 3u);
    // Must be fatal, because the next check reads element 0.
    ASSERT_EQ(outcome.m_skipped.size(), 1u) << "the archive that cannot be listed is told";
    EXPECT_EQ(outcome.m_skipped[0].m_strReason,
              "cannot list the directory: No such file or directory");
}

TEST_F(ExportChoicesTest, AJobThatCannotWriteFailsAndLeavesNothing) {
    // The folder "missing" is not there, and the job must fail without making it.
    CExportJob job({EExportFormat::Mbox, Path("missing/mail.mbox"), EExportScope::Listed},
                   ExportScanSettings(*m_settings, EExportScope::Listed));
    const CExportOutcome outcome = Finished(job).m_outcome;
    EXPECT_EQ(outcome.m_strFailure,
              "cannot write " + Path("missing/mail.mbox") + ": No such file or directory");
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(ExportChoicesTest, AJobOnAStoreThatCannotBeListedFailsAndLeavesNothing) {
    // Gives the archive a message that could be exported, so the missing Maildir folder at the end
    // is not just the result of an empty store.
    sw::WriteMessageFile(Path("ARCHIVE/old.plx"),
                         sw::MakeMessage("Old", {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                                         sw::Stamp::At(1993, 1, 2), sw::BodyTextFromUtf8({"Hi"})));
    CScanSettings settings = ExportScanSettings(*m_settings, EExportScope::WholeStore);
    // Changed after the scope was applied, so the archive stays readable and only the cabinet is
    // missing.
    settings.m_strFileCabinetDir = Path("NOWHERE/");
    CExportJob job({EExportFormat::Maildir, Path("Mail"), EExportScope::WholeStore}, settings);
    const CExportOutcome outcome = Finished(job).m_outcome;
    // A cabinet that cannot be listed fails the whole job, whereas the archive in the same state
    // was only one skipped entry.
    EXPECT_EQ(outcome.m_strFailure, "cannot list the File Cabinet directory " + Path("NOWHERE/") +
                                        ": No such file or directory");
    EXPECT_FALSE(fs::exists(Path("Mail"))) << "nothing of the archive is left";
}

} // namespace
