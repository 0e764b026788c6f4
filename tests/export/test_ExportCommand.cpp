// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"
#include "ExportStore.h"
#include "StoreWriter.h"
#include "TestFiles.h"
#include "WriteStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// Runs the export command on a small mail store in a temporary directory and checks its exit
// status, its output and its messages word for word. The fixture writes the store and a settings
// file before a test starts. Run then calls the command inside the test process with two string
// streams, and emptying both first makes the checks see the latest run alone. Ok, Skip and
// Filtered build the expected output lines from the same paths the store was written to. One test
// starts the real program instead, and the last one scans a demo store without the fixture.
sw::Message Message(const char* subject, int year, const char* body = "Hello") {
    // Sender, recipient, day and time are fixed, so messages differ by subject, year and text
    // alone; the year 1995 shows up in a scan line as "1995-08-15 14:30".
    return sw::MakeMessage(subject, {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                           sw::Stamp::At(year, 8, 15, 14, 30), sw::Text::Raw(body));
}

// A store with a file of every kind, and a settings file that points at it:
//   archive        old.plx     kept only with --include-archives
//   In-Basket      a.plx       kept
//                  b.plx       dated before the earliest date, 1/1/95
//                  c.plx       cut inside its header: skipped
//   Out-Basket     d.plx       kept, of the year 2000, its text says "secret"
//   folder Work    e.plx       kept; its text is cut, which only a search sees
constexpr const char* CUT_HEADER = "cut short in the subject: 3 bytes needed at offset 24, 1 left";

// GoogleTest makes a new fixture object for each test, so a test may remove, rename or add store
// files without disturbing the others.
class ExportCommandTest : public ::testing::Test {
protected:
    // Several tests depend on exact counts of these six files: changing a year, a text or a cut
    // here changes expected totals further down.
    void SetUp() override {
        Write("CSERVE/ARCHIVE/old.plx", Message("Archived", 1993));
        Write("CSERVE/FCABINET/basket.in/a.plx", Message("First", 1995));
        Write("CSERVE/FCABINET/basket.in/b.plx", Message("Too old", 1994));
        sw::Message cut = Message("Cut", 1995);
        // With 25 bytes left in the file, a 3-byte read at offset 24 finds just 1, which is the
        // reason CUT_HEADER spells out.
        cut.damage.cutAt = 25;
        Write("CSERVE/FCABINET/basket.in/c.plx", cut);
        Write("CSERVE/FCABINET/basket.out/d.plx", Message("Later", 2000, "a secret"));
        sw::Message cutText = Message("Cut text", 1996, "a secret too");
        // The size is taken from the undamaged encoding, and the file then ends 3 bytes short of
        // it. The header stays whole, so a plain scan still reports the message as OK.
        cutText.damage.cutAt = sw::EncodeMessage(cutText).size() - 3;
        Write("CSERVE/FCABINET/cabinet/Work/e.plx", cutText);
        // Both directories end in a slash here while the expected paths have a single one, so the
        // command has to join them without doubling it. The date 1/1/95 is what leaves out b.plx
        // of 1994.
        m_dir.Write("QUORVINE.INI", "[Settings]\nFileCabinetDirectory=" + Dir() +
                                        "/CSERVE/FCABINET/\nArchiveDirectory=" + Dir() +
                                        "/CSERVE/ARCHIVE/\nEarliestMessageDate=1/1/95\n");
    }

    // The path is relative to the temporary directory and so starts with CSERVE/, unlike the paths
    // given to Path, which adds that part itself.
    void Write(const std::string& relative, const sw::Message& message) const {
        sw::WriteMessageFile(m_dir.Path() / relative, message);
    }
    [[nodiscard]] std::string Dir() const { return m_dir.Path().string(); }
    // Joins with plain slashes to match, character for character, the paths the command prints.
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return Dir() + "/CSERVE/" + relative;
    }

    // The lines the command should print for a file of the store.
    [[nodiscard]] std::string Ok(const std::string& relative, const std::string& stamp,
                                 const std::string& subject) const {
        // Six fields separated by tabs. Sender and recipient appear by name alone, without the
        // numbers they were written with.
        return "OK\t" + Path(relative) + "\t" + stamp + "\tAnn Baker\tBob\t" + subject + "\n";
    }
    [[nodiscard]] std::string Skip(const std::string& relative, const std::string& reason) const {
        return "SKIP\t" + Path(relative) + "\t" + reason + "\n";
    }
    // The kind is the filter that left the file out: "date" or "search" in these tests.
    [[nodiscard]] std::string Filtered(const std::string& relative, const char* kind) const {
        return "FILTERED\t" + Path(relative) + "\t" + kind + "\n";
    }

    // The streams are emptied before the call, so a test that compares two runs must copy the
    // first output before it calls Run again. Dir() is where QUORVINE.INI lies.
    int Run(const std::vector<std::string>& arguments) {
        m_out.str("");
        m_err.str("");
        return RunExportCommand(arguments, Dir(), m_out, m_err);
    }

    CTempDir m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ExportCommandTest, PrintsALinePerFileWithTheStoredSettings) {
    // The status comes from c.plx, which cannot be read. The file left out by its date does not
    // count towards it, as other tests show with a status of EXPORT_OK.
    EXPECT_EQ(Run({"scan"}), EXPORT_FILES_SKIPPED);
    // The baskets come before the cabinet folders. The archived message gets no line at all, not
    // even a FILTERED one, because the archive was not asked for.
    EXPECT_EQ(m_out.str(), Ok("FCABINET/basket.in/a.plx", "1995-08-15 14:30", "First") +
                               Filtered("FCABINET/basket.in/b.plx", "date") +
                               Skip("FCABINET/basket.in/c.plx", CUT_HEADER) +
                               Ok("FCABINET/basket.out/d.plx", "2000-08-15 14:30", "Later") +
                               Ok("FCABINET/cabinet/Work/e.plx", "1996-08-15 14:30", "Cut text"));
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(ExportCommandTest, OptionsOverrideTheStoredSettings) {
    // With the stored date still in force, the messages of 1993 and 1994 would be filtered by
    // "date"; that they read "search" shows --since took its place. SECRET finding "a secret"
    // shows that the search ignores case.
    EXPECT_EQ(Run({"scan", "--include-archives", "--since", "1/1/90", "--search", "SECRET"}),
              EXPORT_FILES_SKIPPED);
    // The text "a secret too" has 12 bytes and the cut took 3, so 9 remain and the text starts 9
    // bytes before the end of the file.
    const auto cutTextAt = fs::file_size(Path("FCABINET/cabinet/Work/e.plx")) - 9;
    EXPECT_EQ(m_out.str(), Filtered("ARCHIVE/old.plx", "search") +
                               Filtered("FCABINET/basket.in/a.plx", "search") +
                               Filtered("FCABINET/basket.in/b.plx", "search") +
                               Skip("FCABINET/basket.in/c.plx", CUT_HEADER) +
                               Ok("FCABINET/basket.out/d.plx", "2000-08-15 14:30", "Later") +
                               Skip("FCABINET/cabinet/Work/e.plx",
                                    "cut short in a part's content: 12 bytes needed at offset " +
                                        std::to_string(cutTextAt) + ", 9 left"));
}

TEST_F(ExportCommandTest, ExitsWithZeroWhenEveryFileWasRead) {
    // The early --since rules out the date as the reason for the empty output: had old.plx been
    // found, it would have an OK line.
    EXPECT_EQ(Run({"scan", "--cabinet", Dir() + "/CSERVE/ARCHIVE", "--since", "1/1/70"}), EXPORT_OK)
        << "no basket is found under the archive: nothing to read";
    EXPECT_EQ(m_out.str(), "");
    // The new parent has to exist before the rename, which does not create it.
    fs::create_directories(m_dir.Path() / "GOOD");
    // The Out-Basket holds just d.plx, which is whole and later than 1/1/95, so this cabinet has
    // nothing to skip and the status is EXPORT_OK.
    fs::rename(m_dir.Path() / "CSERVE/FCABINET/basket.out", m_dir.Path() / "GOOD/basket.out");
    EXPECT_EQ(Run({"scan", "--cabinet", Dir() + "/GOOD"}), EXPORT_OK);
    EXPECT_EQ(m_out.str(), "OK\t" + Dir() + "/GOOD/basket.out/d.plx" +
                               "\t2000-08-15 14:30\tAnn Baker\tBob\tLater\n");
}

TEST_F(ExportCommandTest, AThreadCountThatIsNoNumberIsNamedOnceAndPassedOver) {
    // A run before the variable is set here gives the lines that the runs below must repeat.
    EXPECT_EQ(Run({"scan"}), EXPORT_FILES_SKIPPED);
    // Copied, because the next Run empties m_out.
    const std::string lines = m_out.str();
    const struct {
        const char* value;
        std::string message;
    } cases[] = {
        {"2", ""},
        {"lots", "quorvine-export: QUORVINE_SCAN_THREADS=\"lots\" is not a number from 1 to 256; "
                 "the threads are chosen as without it\n"},
        {"-1", "quorvine-export: QUORVINE_SCAN_THREADS=\"-1\" is not a number from 1 to 256; "
               "the threads are chosen as without it\n"},
    };
    // The values "lots" and "-1" each bring one message and change neither the lines nor the
    // status; the usable value "2" brings none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ::setenv("QUORVINE_SCAN_THREADS", c.value, 1);
        EXPECT_EQ(Run({"scan"}), EXPORT_FILES_SKIPPED);
        EXPECT_EQ(m_out.str(), lines);
        EXPECT_EQ(m_err.str(), c.message);
    }
    // The variable still holds "-1" from the last case, so an empty error stream shows that show
    // does not look at it. It is process-wide, hence the unset at the end.
    EXPECT_EQ(Run({"show", Path("FCABINET/basket.in/a.plx")}), EXPORT_OK);
    EXPECT_EQ(m_err.str(), "") << "show reads no store";
    ::unsetenv("QUORVINE_SCAN_THREADS");
}

TEST_F(ExportCommandTest, ACommandLineItCannotUseIsNamedWithStatusTwo) {
    // Options may stand before the command, as in the --verbose and --since cases, and must be
    // judged there too. The date 2/30/95 has the right form but names a day that February does not
    // have.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"--include-archives", "frobnicate"}, "unknown command \"frobnicate\""},
        {{"scan", "--since"}, "the option --since needs a value"},
        {{"scan", "--verbose"}, "unknown option \"--verbose\""},
        {{"--verbose", "list"}, "unknown option \"--verbose\""},
        {{"scan", "--json"}, "the option --json is not one of scan's"},
        {{"list", "--force"}, "the option --force is not one of list's"},
        {{"list", "extra"}, "unexpected argument \"extra\""},
        {{"show"}, "show needs a message file to work on"},
        {{"mbox", "a", "b"}, "unexpected argument \"b\""},
        {{"--since", "99/99/99", "list"}, "--since \"99/99/99\" is not a date"},
        {{"scan", "--since", "2/30/95"}, "--since \"2/30/95\" is not a date"},
        {{"mbox", "--all", "--since", "1/1/90", "o"},
         "--all takes every message; it cannot go with --since"},
        {{"--search", "x", "list", "--all"},
         "--all takes every message; it cannot go with --search"},
        {{"scan", "--all", "--include-archives"},
         "--all takes every message; it cannot go with --include-archives"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Nothing may reach the output when the command line is refused, so a reader of the output
        // cannot take a message for data.
        EXPECT_EQ(Run(c.arguments), EXPORT_USAGE);
        EXPECT_EQ(m_out.str(), "");
        // Searching backwards from position 0 can match at the start alone, so this tests a
        // prefix; further text may follow the message.
        EXPECT_EQ(m_err.str().rfind("quorvine-export: " + c.message, 0), 0u) << m_err.str();
    }
}

TEST_F(ExportCommandTest, HelpTellsOfEveryCommand) {
    EXPECT_EQ(Run({"--help"}), EXPORT_OK);
    // The two spaces before and the one after tie the match to the command's own entry in the
    // list, so that the word "list" inside a sentence does not pass so easily.
    for (const char* command : {"scan", "list", "show FILE", "mbox OUT", "maildir DIR", "eml DIR"})
        EXPECT_NE(m_out.str().find(std::string("  ") + command + " "), std::string::npos)
            << command;
    for (const char* command : {"scan", "list", "show", "mbox", "maildir", "eml"}) {
        SCOPED_TRACE(command);
        // The commands that need a file or directory are given none here: --help has to be
        // answered before missing arguments are complained of.
        EXPECT_EQ(Run({command, "--help"}), EXPORT_OK);
        EXPECT_EQ(m_out.str().rfind(std::string("usage: quorvine-export ") + command, 0), 0u);
    }
}

TEST_F(ExportCommandTest, ADashDateOrAFourDigitYearIsTakenAsTheDialogTakesIt) {
    // The three spellings mean 1 January 1996, so the messages of 1995 and 1994 fall out and the
    // one of August 1996 stays. The cut header is still reported as skipped, not as filtered.
    for (const char* since : {"1-1-96", "1/1/1996", "1-1-1996"}) {
        SCOPED_TRACE(since);
        EXPECT_EQ(Run({"scan", "--since", since}), EXPORT_FILES_SKIPPED);
        EXPECT_EQ(m_out.str(),
                  Filtered("FCABINET/basket.in/a.plx", "date") +
                      Filtered("FCABINET/basket.in/b.plx", "date") +
                      Skip("FCABINET/basket.in/c.plx", CUT_HEADER) +
                      Ok("FCABINET/basket.out/d.plx", "2000-08-15 14:30", "Later") +
                      Ok("FCABINET/cabinet/Work/e.plx", "1996-08-15 14:30", "Cut text"));
    }
    // Four digits are taken literally: 1969 is refused, whereas the two digits 69 mean 2069 and
    // are accepted with a warning in the next test.
    EXPECT_EQ(Run({"scan", "--since", "1/1/1969"}), EXPORT_USAGE);
    EXPECT_NE(m_err.str().find("--since \"1/1/1969\" is not a date"), std::string::npos)
        << m_err.str();
}

// 69 is 2069, as the browser reads it: a date that leaves every message out
// is warned of, and the run goes on.
TEST_F(ExportCommandTest, AnEarliestDateAfterTodayIsWarnedOf) {
    // With every readable message left out, the status still tells of c.plx, which was skipped.
    EXPECT_EQ(Run({"list", "--since", "1/1/69"}), EXPORT_FILES_SKIPPED);
    EXPECT_EQ(m_out.str(), "");
    // Looked for anywhere in the stream, since the run may have more to say than the warning.
    EXPECT_NE(m_err.str().find("quorvine-export: warning: the earliest date 1/1/69 is in 2069, "
                               "after today"),
              std::string::npos)
        << m_err.str();
    // The counterpart: a date in the past must not bring the warning.
    EXPECT_EQ(Run({"list", "--since", "1/1/90"}), EXPORT_FILES_SKIPPED);
    EXPECT_EQ(m_err.str().find("warning"), std::string::npos) << m_err.str();
}

TEST_F(ExportCommandTest, ADirectoryThatCannotBeListedIsNamed) {
    // A cabinet directory that cannot be listed fails the run, whereas a missing archive, further
    // down, is named and the rest is still read.
    EXPECT_EQ(Run({"scan", "--cabinet", Dir() + "/NOWHERE"}), EXPORT_FAILED);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "quorvine-export: cannot list the File Cabinet directory " + Dir() +
                               "/NOWHERE: No such file or directory\n");
    EXPECT_EQ(Run({"list", "--cabinet", Dir() + "/NOWHERE"}), EXPORT_FAILED);
    // The output path is given so that the last check of this test can show that the failed run
    // did not create it.
    EXPECT_EQ(Run({"mbox", "--cabinet", Dir() + "/NOWHERE", Dir() + "/out"}), EXPORT_FAILED);
    EXPECT_NE(m_err.str().find(Dir() + "/NOWHERE"), std::string::npos);
    EXPECT_EQ(Run({"list", "--include-archives", "--archive", Dir() + "/GONE"}),
              EXPORT_FILES_SKIPPED)
        << "what can be read is listed all the same";
    // The sender's name stands for the messages of the cabinet, which were listed although the
    // archive is gone.
    EXPECT_NE(m_out.str().find("Ann Baker"), std::string::npos);
    EXPECT_NE(m_err.str().find("quorvine-export: cannot list the directory " + Dir() +
                               "/GONE: No such file or directory\n"),
              std::string::npos)
        << m_err.str();
    EXPECT_FALSE(fs::exists(Dir() + "/out")) << "nothing written without a store";
}

TEST_F(ExportCommandTest, AStoreThatCannotBeListedPrintsNothingOfItsArchive) {
    // The archive is read before the File Cabinet directory is listed.
    for (const char* command : {"scan", "list", "mbox"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> arguments = {command, "--include-archives", "--cabinet",
                                              Dir() + "/NOWHERE"};
        // Unlike scan and list, mbox needs an output argument. By the usual convention "-" is
        // standard output, where mail written too early would show up in m_out.
        if (std::string(command) == "mbox")
            arguments.push_back("-");
        EXPECT_EQ(Run(arguments), EXPORT_FAILED);
        EXPECT_EQ(m_out.str(), "");
        // The whole stream is compared, so the cabinet failure must be the one thing told, with no
        // word on the archive.
        EXPECT_EQ(m_err.str(), "quorvine-export: cannot list the File Cabinet directory " + Dir() +
                                   "/NOWHERE: No such file or directory\n");
    }
}

TEST_F(ExportCommandTest, UnlistableDirectoriesComeFirstThenPassedOverFoldersTheLinkTheFiles) {
    // More than a batch of messages, so that the first are written while the
    // scan goes on: what it found is still told in this order.
    for (int i = 0; i < 1500; ++i)
        Write("CSERVE/FCABINET/cabinet/Bulk/" + std::to_string(i) + ".plx", Message("Bulk", 1999));
    // Dated 1999, so the date filter would let it through: if the hidden folder were entered, the
    // count at the end would be 1503 instead of 1502.
    Write("CSERVE/FCABINET/cabinet/.Trash/t.plx", Message("Thrown away", 1999));
    // The target is relative to the link's own directory, so the link leads from cabinet back up
    // to FCABINET, which contains it.
    fs::create_directory_symlink("..", Path("FCABINET/cabinet/Loop"));
    // The target already has content, so the run below needs --force to write over it.
    m_dir.Write("real.mbox", "older mail");
    fs::create_symlink(Dir() + "/real.mbox", Dir() + "/link.mbox");
    EXPECT_EQ(Run({"mbox", "--force", "--include-archives", "--archive", Dir() + "/GONE",
                   Dir() + "/link.mbox"}),
              EXPORT_FILES_SKIPPED);
    // The counts add up from the store: 1500 bulk messages with a.plx and d.plx make 1502
    // exported, c.plx and e.plx are skipped, and b.plx is too old. The missing archive directory
    // adds nothing to what was left out.
    const std::vector<std::string> starts = {
        "quorvine-export: cannot list the directory " + Dir() +
            "/GONE: No such file or directory\n",
        "quorvine-export: " + Path("FCABINET/cabinet/.Trash") + ": a hidden folder; passed over\n",
        "quorvine-export: " + Path("FCABINET/cabinet/Loop") + ": a link that loops; passed over\n",
        "quorvine-export: " + Dir() + "/link.mbox is a link to " + Dir() +
            "/real.mbox: writing there\n",
        "quorvine-export: " + Path("FCABINET/basket.in/c.plx") + ": " + CUT_HEADER + "; skipped\n",
        "quorvine-export: " + Path("FCABINET/cabinet/Work/e.plx") + ": cut short",
        "quorvine-export: 1502 exported, 2 skipped, 2 folders passed over; left out: 1 older than "
        "1/1/95 (the earliest date; --since sets another); --all exports every message\n",
    };
    std::istringstream lines(m_err.str());
    std::string line;
    for (const std::string& start : starts) {
        // An assertion that ends the test, since comparing further lines makes no sense once the
        // stream has run out.
        ASSERT_TRUE(std::getline(lines, line)) << m_err.str();
        // The newline that getline removed is put back: an entry ending in one must match the
        // whole line, while the entry for e.plx has none and matches as a prefix.
        EXPECT_EQ((line + "\n").rfind(start, 0), 0u) << line;
    }
    // A line beyond the expected ones is an error as well.
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST_F(ExportCommandTest, AFolderPassedOverIsCountedButLeavesTheStatusAsItIs) {
    // A hidden folder is the user's own: the run without it is whole.
    fs::remove(Path("FCABINET/basket.in/c.plx"));
    // With both damaged files gone, the hidden folder is the one thing left that could change the
    // status.
    fs::remove(Path("FCABINET/cabinet/Work/e.plx"));
    Write("CSERVE/FCABINET/cabinet/.Trash/t.plx", Message("Thrown away", 1999));
    EXPECT_EQ(Run({"mbox", Dir() + "/out.mbox"}), EXPORT_OK);
    // The messages a.plx and d.plx are exported, b.plx is older, and old.plx counts as in the
    // archive. One folder is told in the singular.
    EXPECT_EQ(m_err.str(), "quorvine-export: " + Path("FCABINET/cabinet/.Trash") +
                               ": a hidden folder; passed over\n"
                               "quorvine-export: 2 exported, 0 skipped, 1 folder passed over; "
                               "left out: 1 older than 1/1/95 (the earliest date; --since sets "
                               "another), 1 in the archive (--include-archives reads it); --all "
                               "exports every message\n");
}

TEST_F(ExportCommandTest, TheLastLineCountsWhatEachFilterLeftOutOnceAndHowToTakeItIn) {
    // The earliest date 1/1/95 comes from the settings file. The archived
    // message of 1993 without "secret" counts as in the archive alone, the
    // In-Basket's of 1994 as older than the earliest date alone.
    const std::string date = "older than 1/1/95 (the earliest date; --since sets another)";
    const std::string search = "without \"secret\" (the --search text)";
    const std::string archive = "in the archive (--include-archives reads it)";
    const std::string all = "; --all exports every message\n";
    // In each case the numbers add up to the store's six files. For --search alone: d.plx
    // exported, c.plx and e.plx skipped, b.plx too old, a.plx without the text and old.plx in the
    // archive.
    const struct {
        std::vector<std::string> options;
        std::string last;
    } cases[] = {
        {{"--include-archives", "--since", "1/1/70"}, "4 exported, 2 skipped\n"},
        {{"--all"}, "4 exported, 2 skipped\n"},
        {{"--include-archives"}, "2 exported, 2 skipped; left out: 2 " + date + all},
        {{"--since", "1/1/70"}, "3 exported, 2 skipped; left out: 1 " + archive + all},
        {{"--include-archives", "--since", "1/1/70", "--search", "secret"},
         "1 exported, 2 skipped; left out: 3 " + search + all},
        {{"--search", "secret"},
         "1 exported, 2 skipped; left out: 1 " + date + ", 1 " + search + ", 1 " + archive + all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        // The cases share one output file, so from the second case on there is an earlier export
        // to write over.
        std::vector<std::string> arguments = {"mbox", "--force"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(Dir() + "/out.mbox");
        EXPECT_EQ(Run(arguments), EXPORT_FILES_SKIPPED);
        const std::string err = m_err.str();
        // The text ends with a newline at size - 1, so the search starts one before it and finds
        // the end of the line above. If there is none, the text is a single line and is taken from
        // 0.
        const std::size_t lastLine = err.rfind('\n', err.size() - 2);
        EXPECT_EQ(err.substr(lastLine == std::string::npos ? 0 : lastLine + 1),
                  "quorvine-export: " + c.last);
    }
}

TEST_F(ExportCommandTest, AllExportsTheWholeStoreWhateverTheSettingsFileSays) {
    const std::string settings = FileBytes(Dir() + "/QUORVINE.INI");
    // The same selection spelled out by single options; the run must get through, or there is no
    // file to compare with.
    ASSERT_EQ(Run({"mbox", "--include-archives", "--since", "1/1/70", Dir() + "/whole.mbox"}),
              EXPORT_FILES_SKIPPED);
    ASSERT_EQ(Run({"--all", "mbox", Dir() + "/all.mbox"}), EXPORT_FILES_SKIPPED);
    // Equal bytes also mean that the mbox holds nothing that changes from one run to the next.
    EXPECT_EQ(FileBytes(Dir() + "/all.mbox"), FileBytes(Dir() + "/whole.mbox"));
    // Every command that reads the store takes it.
    EXPECT_EQ(Run({"scan", "--all"}), EXPORT_FILES_SKIPPED);
    // The archive comes first in the output, and its message of 1993 is OK although the settings
    // file says 1/1/95.
    EXPECT_EQ(m_out.str().rfind(Ok("ARCHIVE/old.plx", "1993-08-15 14:30", "Archived"), 0), 0u)
        << m_out.str();
    EXPECT_EQ(FileBytes(Dir() + "/QUORVINE.INI"), settings) << "the settings file is not changed";
}

TEST_F(ExportCommandTest, TheProgramUsesTheDefaultsOfAWorkingDirectoryWithoutSettings) {
    // Without the file the program falls back to directories relative to the working directory, so
    // the expected paths start at CSERVE. No date applies that would leave out 1994, and the
    // archive stays out.
    fs::remove(m_dir.Path() / "QUORVINE.INI");
    // Otherwise the cut header would turn the status into EXPORT_FILES_SKIPPED.
    fs::remove(m_dir.Path() / "CSERVE/FCABINET/basket.in/c.plx");
    const CCommandResult result = RunProgram(Dir(), "scan");
    EXPECT_EQ(result.exitCode, EXPORT_OK);
    EXPECT_EQ(result.output,
              "OK\tCSERVE/FCABINET/basket.in/a.plx\t1995-08-15 14:30\tAnn Baker\tBob\tFirst\n"
              "OK\tCSERVE/FCABINET/basket.in/b.plx\t1994-08-15 14:30\tAnn Baker\tBob\tToo old\n"
              "OK\tCSERVE/FCABINET/basket.out/d.plx\t2000-08-15 14:30\tAnn Baker\tBob\tLater\n"
              "OK\tCSERVE/FCABINET/cabinet/Work/e.plx\t1996-08-15 14:30\tAnn Baker\tBob\tCut "
              "text\n");
    EXPECT_EQ(RunProgram(Dir(), "scan --since 1/1/96").exitCode, EXPORT_OK);
    // The search reads the text of e.plx, finds it cut and skips the file, so the status differs
    // from that of the plain scan above.
    EXPECT_EQ(RunProgram(Dir(), "scan --search secret").exitCode, EXPORT_FILES_SKIPPED);
    EXPECT_EQ(RunProgram(Dir(), "frobnicate").exitCode, EXPORT_USAGE);
}

std::size_t CountFields(const std::string& line) {
    // One more than the number of tabs, so a line without a tab counts as one field.
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

TEST(ExportDemoStoreTest, ReadsTheDemoStore) {
    // The demo store description may be absent where the tests run; the test is then skipped
    // rather than failed.
    if (!fs::exists(QUORVINE_DEMO_STORE))
        GTEST_SKIP() << "no demo store description at " QUORVINE_DEMO_STORE;
    CTempDir dir;
    const auto files = sw::ReadStoreDescription(QUORVINE_DEMO_STORE);
    sw::WriteStore(files, dir.Path());
    const std::string root = dir.Path().string();
    dir.Write("QUORVINE.INI", "[Settings]\nFileCabinetDirectory=" + root +
                                  "/CSERVE/FCABINET/\nArchiveDirectory=" + root +
                                  "/CSERVE/ARCHIVE/\nEarliestMessageDate=1/1/90\n");
    std::ostringstream out;
    std::ostringstream err;
    // The archive is included because the count below expects a line for each file written, those
    // in the archive too.
    const int exitCode = RunExportCommand({"scan", "--include-archives"}, root, out, err);

    std::istringstream lines(out.str());
    std::string line;
    std::size_t count = 0;
    int ok = 0;
    int skipped = 0;
    while (std::getline(lines, line)) {
        ++count;
        SCOPED_TRACE(line);
        const std::string kind = line.substr(0, line.find('\t'));
        if (kind == "OK") {
            ++ok;
            EXPECT_EQ(CountFields(line), 6u);
        } else if (kind == "SKIP") {
            ++skipped;
            EXPECT_EQ(CountFields(line), 3u);
        } else {
            EXPECT_EQ(kind, "FILTERED");
            EXPECT_EQ(CountFields(line), 3u);
        }
        // The path must start right after the tab that ends the kind: at position 3 for OK, at 5
        // for SKIP.
        EXPECT_EQ(line.find(root + "/CSERVE/"), kind.size() + 1) << "the path comes second";
    }
    EXPECT_EQ(count, files.size()) << "a line for every message file of the demo";
    // Guards against a scan that skips or filters the whole demo and would still pass the other
    // checks.
    EXPECT_GT(ok, 0);
    // The status is derived from the SKIP lines just counted, so the test holds whether or not the
    // demo contains damaged files.
    EXPECT_EQ(exitCode, skipped == 0 ? EXPORT_OK : EXPORT_FILES_SKIPPED);
}

} // namespace
