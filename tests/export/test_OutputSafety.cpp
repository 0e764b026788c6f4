// SPDX-License-Identifier: GPL-3.0-or-later
// Outputs that someone else has prepared: links planted inside the output,
// special files, links given as the output itself, and the limits of the
// process. Nothing is ever written through a link the exporter did not
// make, and each refusal says what stands there.
#include "EmlWriter.h"
#include "ExportCommand.h"
#include "ExportStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Runs the exporter on a prepared store and checks three things: its exit code, its messages, and
// that files it must not touch are unchanged. Outputs, links and the victim file lie in the
// store's temporary directory beside CSERVE, so relative link targets can reach both the victim
// and the store. Tests call Run of the store, or start the program with RunProgram where standard
// output or limits of the process matter. The last two tests do without the fixture and cover how
// names that differ in case are told apart.
constexpr const char* VICTIM = "the victim's own bytes\n";

// Googletest builds a new fixture for each test, so no test sees the links or outputs of another.
class OutputSafetyTest : public ::testing::Test {
protected:
    void SetUp() override { m_victim = Write("victim", VICTIM); }

    std::string Write(const std::string& relative, const std::string& bytes) const {
        const std::string path = Out(relative);
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    [[nodiscard]] std::string Out(const std::string& relative) const {
        return m_store.Dir() + "/" + relative;
    }
    void Link(const std::string& target, const std::string& relative) const {
        fs::create_directories(fs::path(Out(relative)).parent_path());
        // The target is stored as given and resolved from the directory the link lies in, not from
        // the working directory: "../victim" under eml1 leads to the victim beside eml1.
        fs::create_symlink(target, Out(relative));
    }
    [[nodiscard]] std::vector<std::string> StoreFiles() const {
        std::vector<std::string> files;
        // Paths are listed, not contents, so a comparison finds files added or removed. They are
        // sorted because directory order is unspecified.
        for (const auto& entry : fs::recursive_directory_iterator(m_store.Dir() + "/CSERVE"))
            files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    CExportStore m_store;
    std::string m_victim;
};

// The Maildir name of the first message of the In-Basket (a.plx, the first
// message of the run).
constexpr const char* FIRST_MAILDIR_NAME = "In-Basket/cur/808497000.Q000001.quorvine:2,S";
// The first message of the run again, now by its eml name; 1995-08-15 1430 is the time that the
// Maildir name gives as 808497000.
constexpr const char* FIRST_EML_NAME = "1995-08-15 1430 Grüße aus München.eml";

TEST_F(OutputSafetyTest, ALinkPlantedInsideTheOutputIsRefusedNeverWrittenThrough) {
    // Taken before the first run and compared after each case, so that a file written through a
    // link into the store shows up.
    const auto store = StoreFiles();
    const struct {
        const char* command;
        const char* output;
        std::string link; // planted under the output
        // The deeper the link lies, the more steps up it needs: from md3/In-Basket/cur three of
        // them lead back to the directory of the victim.
        std::string target;
    } cases[] = {
        {"maildir", "md1", "In-Basket", "../CSERVE/FCABINET/basket.in"},
        {"maildir", "md2", "In-Basket/tmp", "../../CSERVE/FCABINET/basket.in"},
        {"maildir", "md3", FIRST_MAILDIR_NAME, "../../../victim"},
        {"maildir", "md4", "Cabinet", "../CSERVE/FCABINET/cabinet"},
        {"eml", "eml1", FIRST_EML_NAME, "../victim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string output = Out(c.output);
        Link(c.target, std::string(c.output) + "/" + c.link);
        // Given with --force, to show that leave to write over an output does not extend to links
        // found inside it.
        EXPECT_EQ(m_store.Run({c.command, "--force", output}), EXPORT_FAILED);
        EXPECT_NE(m_store.Err().find("quorvine-export: " + output + "/" + c.link +
                                     " is a link to " + c.target +
                                     ", which the exporter did not make and does not follow\n"),
                  std::string::npos)
            << m_store.Err();
        EXPECT_EQ(FileBytes(m_victim), VICTIM);
        EXPECT_EQ(StoreFiles(), store) << "the store gained nothing";
        EXPECT_TRUE(fs::is_symlink(output + "/" + c.link)) << "the link is left alone";
    }
}

TEST_F(OutputSafetyTest, TheTemporaryFilesHaveNamesNoOneCanPlantALinkAt) {
    // The names earlier versions wrote under.
    Link("victim", "o.mbox.quorvine-part");
    // This link lies one directory down, so its target goes up one step to reach the same victim.
    Link("../victim", "eml/.quorvine-part");
    for (const char* command : {"mbox", "eml"}) {
        SCOPED_TRACE(command);
        const std::string output = Out(std::string(command) == "mbox" ? "o.mbox" : "eml");
        EXPECT_EQ(m_store.Run({command, "--force", output}), EXPORT_FILES_SKIPPED) << m_store.Err();
        EXPECT_EQ(FileBytes(m_victim), VICTIM);
    }
    // symlink_status looks at the name itself; a plain status would follow a link and report the
    // victim as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Out("o.mbox"))));
    // The planted .quorvine-part may remain, since it is a link. What must not remain is an entry
    // with the .quorvine- prefix that is no link, which would be a temporary of this run.
    for (const auto& entry : fs::directory_iterator(Out("eml")))
        EXPECT_NE(entry.path().filename().string().rfind(".quorvine-", 0) == 0 &&
                      !entry.is_symlink(),
                  true)
            << "no temporary left: " << entry.path();
}

TEST_F(OutputSafetyTest, AnOutputThatIsNoRegularFileIsRefusedWithWhatItIs) {
    // Opening a FIFO for writing waits for a reader, and there is none here, so the exporter has
    // to find out what the output is before it opens it.
    ASSERT_EQ(::mkfifo(Out("fifo").c_str(), 0600), 0);
    Link("fifo", "link-to-fifo");
    Link("victim", "link-to-victim");
    // No file of the name "nowhere" is made, so following this link fails.
    Link("nowhere", "dangling");
    fs::create_directories(Out("dir"));
    Link("dir", "link-to-dir");
    const struct {
        const char* command;
        std::string output;
        bool force;
        // A text that starts with ":" marks a failure to write, any other a refusal; the loop
        // builds the rest of the expected output from that first character.
        std::string message; // after the output's name
    } cases[] = {
        {"mbox", "fifo", false, " is a FIFO; only a regular file is written over"},
        {"mbox", "fifo", true, " is a FIFO; only a regular file is written over"},
        {"mbox", "/dev/null", true, " is a character device; only a regular file is written over"},
        {"mbox", "link-to-fifo", true,
         " is a link to fifo, which is a FIFO; only a regular file is written over"},
        {"mbox", "link-to-dir", true, " is a link to dir, which is a directory"},
        {"mbox", "dangling", true,
         " is a link to nowhere, which cannot be followed: No such file or directory"},
        {"mbox", "link-to-victim", false,
         " exists already (a link to victim); give --force to write over it"},
        {"mbox", "dir", true, " is a directory"},
        {"mbox", "missing/o.mbox", false, ": No such file or directory"},
        {"maildir", "fifo", true, " is a FIFO, not a directory"},
        {"eml", "victim", true, " is a regular file, not a directory"},
        {"eml", "link-to-victim", true,
         " is a link to victim, which is a regular file, not a directory"},
        {"eml", "/dev/null", true, " is a character device, not a directory"},
    };
    for (const auto& c : cases) {
        // Absolute names such as /dev/null are used as they stand; the others are placed in the
        // test's directory.
        const std::string output = c.output[0] == '/' ? c.output : Out(c.output);
        SCOPED_TRACE(std::string(c.command) + " " + output);
        std::vector<std::string> arguments = {c.command, output};
        if (c.force)
            arguments.push_back("--force");
        EXPECT_EQ(m_store.Run(arguments), EXPORT_FAILED);
        // A refusal comes before anything is written; a failure to write
        // says what it left.
        const bool failed = c.message[0] == ':';
        const std::string prefix = failed ? "cannot write " : "";
        const std::string left =
            failed ? "quorvine-export: nothing exported: " + output + " is left as it was before\n"
                   : "";
        // The error output is compared whole, so an extra line fails too. For missing/o.mbox it is
        // "cannot write", the path and the system's reason, then the line that says nothing was
        // exported.
        EXPECT_EQ(m_store.Err(), "quorvine-export: " + prefix + output + c.message + "\n" + left);
        EXPECT_EQ(FileBytes(m_victim), VICTIM);
    }
    struct stat status {};
    // lstat does not open the FIFO, and it would show if a regular file had been put in its place.
    EXPECT_EQ(::lstat(Out("fifo").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO is left as it was";
}

TEST_F(OutputSafetyTest, ALinkGivenAsTheOutputIsFollowedAndSaysWhereTo) {
    Link("victim", "link.mbox");
    EXPECT_EQ(m_store.Run({"mbox", "--force", Out("link.mbox")}), EXPORT_FILES_SKIPPED);
    // rfind from position 0 tests for a prefix: the notice has to come first, and more output may
    // follow it.
    EXPECT_EQ(m_store.Err().rfind("quorvine-export: " + Out("link.mbox") +
                                      " is a link to victim: writing there\n",
                                  0),
              0u)
        << m_store.Err();
    // Renaming a finished file onto the link would replace the link and leave the victim as it
    // was; this check and the next rule that out.
    EXPECT_TRUE(fs::is_symlink(Out("link.mbox"))) << "the link stays";
    EXPECT_EQ(FileBytes(m_victim).rfind("From ", 0), 0u) << "the file it points to is the mbox";

    fs::create_directories(Out("real"));
    Link("real", "link-dir");
    // The directory behind the link is new and empty, and no --force is needed to write into it.
    EXPECT_EQ(m_store.Run({"eml", Out("link-dir")}), EXPORT_FILES_SKIPPED);
    EXPECT_TRUE(fs::exists(Out("real") + "/" + FIRST_EML_NAME));
}

TEST_F(OutputSafetyTest, TheFileCabinetAndArchiveDirectoriesAreRefused) {
    const auto store = StoreFiles();
    // The outputs include an existing message, the directories themselves, a trailing slash and
    // names that do not exist yet. The message repeats the path as it was given, slash included.
    const struct {
        const char* command;
        const char* output;
    } cases[] = {
        {"mbox", "CSERVE/FCABINET/x.plx"}, {"maildir", "CSERVE/FCABINET"},
        {"eml", "CSERVE/FCABINET/"},       {"eml", "CSERVE/FCABINET/new"},
        {"maildir", "CSERVE/ARCHIVE"},     {"mbox", "CSERVE/ARCHIVE/x.mbox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(m_store.Run({c.command, "--force", Out(c.output)}), EXPORT_FAILED);
        EXPECT_EQ(m_store.Err(), "quorvine-export: " + Out(c.output) +
                                     " lies in the mail store, which the exporter never writes "
                                     "into\n");
    }
    EXPECT_EQ(StoreFiles(), store);
}

TEST_F(OutputSafetyTest, ADashWritesTheMboxToStandardOutput) {
    const CCommandResult result = RunProgram(m_store.Dir(), "mbox -");
    EXPECT_EQ(result.exitCode, EXPORT_FILES_SKIPPED);
    EXPECT_EQ(m_store.Run({"mbox", Out("file.mbox")}), EXPORT_FILES_SKIPPED);
    // The same bytes as in the file, so notices and counts must go elsewhere than standard output.
    EXPECT_EQ(result.output, FileBytes(Out("file.mbox")));
    // The dash must not be taken for the name of a file.
    EXPECT_FALSE(fs::exists(Out("-")));
}

// The files of the directory, hidden ones too.
std::vector<std::string> Listing(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(OutputSafetyTest, AWriteOverTheFileSizeLimitEndsInAMessage) {
    // The store and the victim are in this listing too; after both failed runs it has to be the
    // same again.
    const std::vector<std::string> before = Listing(m_store.Dir());
    const struct {
        const char* arguments;
        const char* failed; // the file named in the message
    } cases[] = {
        {"mbox o.mbox", "o.mbox"},
        {"eml eml", "eml/1995-08-15 1430 Grüße aus München.eml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A write past the 300 bytes also raises SIGXFSZ, which ends a process by default. The
        // program can report "File too large" only if it survives that signal.
        const CCommandResult result = RunProgram(m_store.Dir(), c.arguments, "prlimit --fsize=300");
        EXPECT_EQ(result.exitCode, EXPORT_FAILED) << "ended by a signal: -1";
        EXPECT_NE(result.errors.find(std::string("quorvine-export: cannot write ") + c.failed +
                                     ": File too large\n"),
                  std::string::npos)
            << result.errors;
    }
    EXPECT_EQ(Listing(m_store.Dir()), before) << "no output, directory or temporary left";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(OutputSafetyTest, AnExportWithoutThreadsRunsOnTheCallingThread) {
    // Stacks of a gigabyte in an address space of 200 megabytes: no thread
    // can start.
    const std::string limits = "prlimit --as=200000000 --stack=1000000000";
    for (const char* command : {"mbox", "maildir", "eml"}) {
        SCOPED_TRACE(command);
        const std::string limited = Out(std::string("limited.") + command);
        const std::string free = Out(std::string("free.") + command);
        // The parentheses make a std::string first, as two char pointers cannot be added.
        const CCommandResult result = RunProgram(m_store.Dir(), command + (" " + limited), limits);
        EXPECT_EQ(result.exitCode, EXPORT_FILES_SKIPPED) << result.errors;
        // The two skipped files are why a good run on this store ends in EXPORT_FILES_SKIPPED and
        // not EXPORT_OK.
        EXPECT_NE(result.errors.find("4 exported, 2 skipped"), std::string::npos) << result.errors;
        EXPECT_EQ(m_store.Run({command, free}), EXPORT_FILES_SKIPPED);
        // The run without threads has to give the same messages as the unlimited one.
        EXPECT_EQ(ReadWithPython(command, limited), ReadWithPython(command, free));
    }
}
#endif

TEST(EmlNamesTest, NamesDifferAfterUnicodeCaseFolding) {
    // Full case folding may change the length: "ß" becomes "ss" and the ligature "ﬁ" becomes "fi".
    // Composed and decomposed accents also count as the same. "İ" folds to an i with a combining
    // dot, so it stays apart from "i".
    const struct {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"Été.eml", "été.eml", true},
        {"ÿ.eml", "Ÿ.eml", true},
        {"Straße", "STRASSE", true},
        {"ﬁle", "file", true},
        {"ΣΑΣ", "σας", true},
        {"a.eml", "b.eml", false},
        {"é (NFC)", "e\xCC\x81 (NFC)", true},
        {"Ǆ", "ǆ", true},
        {"İ", "i", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(FoldedName(c.a) == FoldedName(c.b), c.same);
    }
}

TEST(EmlNamesTest, NamesThatOnlyCaseTellsApartAreNumbered) {
    CExportStore store;
    // Two pairs that differ only in case. "Ÿ" lies in another Unicode block than "ÿ", so lowering
    // ASCII or Latin-1 letters alone would not find that pair.
    const char* subjects[] = {"Été", "été", "ÿ", "Ÿ"};
    for (const char* subject : subjects) {
        store.Write(std::string("UNIQUE/basket.in/") + subject + ".plx",
                    storewriter::MakeMessage(subject, {"Ann", "70000,101"}, {"Bob", "71111,111"},
                                             storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                             storewriter::Text::Raw("Hi")));
    }
    const std::string output = store.Dir() + "/eml";
    // The cabinet is a separate one that holds just these four messages, so nothing is skipped and
    // the result is EXPORT_OK.
    EXPECT_EQ(store.Run({"eml", "--cabinet", store.Dir() + "/CSERVE/UNIQUE", output}), EXPORT_OK);
    // The later name of each pair gets "-2"; without it, a file system that ignores case would
    // keep one file for both. The expected order is that of the UTF-8 bytes, in which "ÿ" (C3 BF)
    // comes before "Ÿ" (C5 B8).
    EXPECT_EQ(Listing(output),
              (std::vector<std::string>{"1995-08-15 1430 Été.eml", "1995-08-15 1430 été-2.eml",
                                        "1995-08-15 1430 ÿ.eml", "1995-08-15 1430 Ÿ-2.eml"}));
}

} // namespace
