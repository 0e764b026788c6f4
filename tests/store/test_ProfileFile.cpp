// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileFile.h"
#include "ReadOnlyDirectory.h"
#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks CProfileFile, which reads and writes keys in the sections of an INI file, against real
// files in a temporary directory made anew for each test. Tests put content in place with
// WriteFile, call GetString or WriteString, and compare the value or the whole file through
// ReadFile. Reading tests cover the tolerated spellings and line ends. Writing tests check that
// other lines, the file mode and symbolic links survive, that a failed write changes nothing, and
// that concurrent writers lose no key.
class ProfileFileTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& content) const {
        // The temporary stream is closed at the end of this statement, so the content is in the
        // file before the caller goes on. Binary mode keeps CR and LF as given.
        std::ofstream(m_path, std::ios::binary) << content;
    }
    std::string ReadFile() const {
        // A file that cannot be opened gives an empty string here, not an error.
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CTempDir m_temp;
    // Members are initialised in the order of declaration: the directory has to exist before m_dir
    // and m_path are derived from it.
    fs::path m_dir = m_temp.Path();
    std::string m_path = (m_dir / "QUORVINE.INI").string();
};

struct ReadCase {
    const char* name;
    const char* content; // nullptr: no file at all
    const char* section;
    const char* key;
    // "default" means the key was not found; an empty string means it was found with an empty
    // value.
    const char* expected;
};

// Section and key names match without regard to case, and spaces around names and values are
// dropped. The first "=" splits a line, so "K=a=b" gives "a=b", and the first of two equal keys
// counts. LF, CR LF and a lone CR end a line, even mixed in one file. A byte order mark is
// skipped, as it would otherwise hide the first section line.
TEST_F(ProfileFileTest, ReadsWithWindowsProfileSemantics) {
    const ReadCase cases[] = {
        {"no file", nullptr, "Settings", "ArchiveDirectory", "default"},
        {"empty file", "", "Settings", "ArchiveDirectory", "default"},
        {"no such section", "[Other]\nArchiveDirectory=x\n", "Settings", "ArchiveDirectory",
         "default"},
        {"no such key", "[Settings]\nOther=x\n", "Settings", "ArchiveDirectory", "default"},
        {"plain", "[Settings]\nArchiveDirectory=A/\n", "Settings", "ArchiveDirectory", "A/"},
        {"key case", "[Settings]\narchivedirectory=A/\n", "Settings", "ArchiveDirectory", "A/"},
        {"section case", "[SETTINGS]\nArchiveDirectory=A/\n", "Settings", "ArchiveDirectory", "A/"},
        {"spaces around", "[ Settings ]\n  ArchiveDirectory = A/  \n", "Settings",
         "ArchiveDirectory", "A/"},
        {"CR LF lines", "[Settings]\r\nArchiveDirectory=A/\r\n", "Settings", "ArchiveDirectory",
         "A/"},
        {"no final line break", "[Settings]\nArchiveDirectory=A/", "Settings", "ArchiveDirectory",
         "A/"},
        {"key of another section", "[Other]\nK=other\n[Settings]\nK=mine\n", "Settings", "K",
         "mine"},
        {"section ends at the next", "[Settings]\n[Other]\nK=other\n", "Settings", "K", "default"},
        {"comment is no key", "[Settings]\n;K=commented\n", "Settings", "K", "default"},
        {"empty value", "[Settings]\nK=\n", "Settings", "K", ""},
        {"value with equals", "[Settings]\nK=a=b\n", "Settings", "K", "a=b"},
        {"first of two keys", "[Settings]\nK=one\nK=two\n", "Settings", "K", "one"},
        {"byte order mark", "\xEF\xBB\xBF[Settings]\nK=v\n", "Settings", "K", "v"},
        {"CR-only lines", "[Settings]\rA=1\rK=v\r", "Settings", "K", "v"},
        {"mixed line ends", "[Other]\r\nK=x\n[Settings]\rA=1\nK=v", "Settings", "K", "v"},
    };
    for (const auto& c : cases) {
        // Takes away the previous case's file, so that a case without content really finds none;
        // removing a missing file is no error.
        fs::remove(m_path);
        if (c.content != nullptr) {
            WriteFile(c.content);
        }
        EXPECT_EQ(CProfileFile(m_path).GetString(c.section, c.key, "default"), c.expected)
            << c.name;
    }
}

TEST_F(ProfileFileTest, ValuesAreNotCutAt255Characters) {
    const std::string longDir(400, 'd');
    const CProfileFile profile(m_path);
    // ASSERT, because reading back means nothing if the write failed.
    ASSERT_TRUE(profile.WriteString("Settings", "ArchiveDirectory", longDir));
    EXPECT_EQ(profile.GetString("Settings", "ArchiveDirectory", ""), longDir);
}

struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file at all
    const char* key;
    const char* value;
    const char* after;
};

// A new key goes behind the last line of its section but before the blank line that separates the
// next one; a new section is set off by an empty line. An added line takes over the ending of the
// line before it where there is one: "B=2\r" is followed by "K=v\r" although the section line ends
// in CR LF. A replaced line keeps the key's spelling, so "k=old" becomes "k=new".
TEST_F(ProfileFileTest, WritesKeepEveryOtherLine) {
    const WriteCase cases[] = {
        {"creates file and section", nullptr, "K", "v", "[Settings]\nK=v\n"},
        {"adds section after others", "[Other]\nA=1\n", "K", "v",
         "[Other]\nA=1\n\n[Settings]\nK=v\n"},
        {"replaces value keeping spelling", "[Settings]\nk=old\nL=2\n", "K", "new",
         "[Settings]\nk=new\nL=2\n"},
        {"adds key at end of section", "[Settings]\nA=1\n\n[Other]\nB=2\n", "K", "v",
         "[Settings]\nA=1\nK=v\n\n[Other]\nB=2\n"},
        {"keeps comments and other sections", "; mine\n[Other]\nK=x\n[Settings]\n; note\nK=1\n",
         "K", "2", "; mine\n[Other]\nK=x\n[Settings]\n; note\nK=2\n"},
        {"keeps CR LF endings", "[Settings]\r\nA=1\r\n", "K", "v", "[Settings]\r\nA=1\r\nK=v\r\n"},
        {"ends a last line without break", "[Settings]\nA=1", "K", "v", "[Settings]\nA=1\nK=v\n"},
        {"keeps the byte order mark", "\xEF\xBB\xBF[Settings]\nK=1\n", "K", "2",
         "\xEF\xBB\xBF[Settings]\nK=2\n"},
        {"keeps CR-only line ends", "[Settings]\rA=1\r", "K", "v", "[Settings]\rA=1\rK=v\r"},
        {"keeps mixed line ends", "[Settings]\r\nA=1\n\rB=2\r", "K", "v",
         "[Settings]\r\nA=1\n\rB=2\rK=v\r"},
        // A lone CR then an LF would read as one CR LF: the two lines as one.
        {"a lone CR is not joined to an added LF", "[Other]\nA=1\r", "K", "v",
         "[Other]\nA=1\r\r[Settings]\rK=v\r"},
    };
    for (const auto& c : cases) {
        fs::remove(m_path);
        if (c.before != nullptr) {
            WriteFile(c.before);
        }
        EXPECT_TRUE(CProfileFile(m_path).WriteString("Settings", c.key, c.value)) << c.name;
        EXPECT_EQ(ReadFile(), c.after) << c.name;
    }
}

TEST_F(ProfileFileTest, ValueWithLineBreakIsRefusedAndChangesNothing) {
    WriteFile("[Settings]\nK=1\n");
    const CProfileFile profile(m_path);
    // Written as it is, this value would add a section and a second key to the file.
    EXPECT_FALSE(profile.WriteString("Settings", "K", "x\n[Evil]\nL=2"));
    // A key with "=" could not be read back: "A=B=x" is key A with value "B=x".
    EXPECT_FALSE(profile.WriteString("Settings", "A=B", "x"));
    EXPECT_EQ(ReadFile(), "[Settings]\nK=1\n");
}

TEST_F(ProfileFileTest, WriteIntoReadOnlyDirectoryFailsAndLeavesFileWhole) {
    WriteFile("[Settings]\nK=1\n");
    // Declared outside the block, so that the result outlives the read-only state and the checks
    // run after it.
    CProfileWrite write;
    {
        const CReadOnlyDirectory readOnly(m_dir);
        write = CProfileFile(m_path).WriteString("Settings", "K", "2");
    }
    EXPECT_FALSE(write);
    // The file itself is still writable, so a write in place would succeed. The error shows that
    // the write needs to create something in the directory.
    EXPECT_EQ(write.m_nError, EACCES);
    EXPECT_EQ(ReadFile(), "[Settings]\nK=1\n");
}

TEST_F(ProfileFileTest, FileThatCannotBeReadIsNotReplaced) {
    // Replacing it would keep only the one key written.
    WriteFile("[Settings]\nA=1\nB=2\n");
    // With write permission alone the file could be overwritten but not read.
    fs::permissions(m_path, fs::perms::owner_write);
    CProfileWrite write;
    {
        const CReadOnlyDirectory readOnly(m_dir);
        // The directory is writable again, so the refusal below can come from the unreadable file
        // alone.
        fs::permissions(m_dir, fs::perms::owner_all);
        write = CProfileFile(m_path).WriteString("Settings", "K", "v");
    }
    // ReadFile needs the read permission back; without it the comparison would see an empty
    // string.
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(write.m_nError, EACCES);
    EXPECT_EQ(ReadFile(), "[Settings]\nA=1\nB=2\n");
}

// Neither call makes the directory: the write reports failure, and the read falls back to the
// default.
TEST_F(ProfileFileTest, WriteIntoMissingDirectoryFails) {
    const CProfileFile profile((m_dir / "missing" / "QUORVINE.INI").string());
    EXPECT_FALSE(profile.WriteString("Settings", "K", "v"));
    EXPECT_EQ(profile.GetString("Settings", "K", "default"), "default");
}

// The names in a directory.
std::set<std::string> Names(const fs::path& dir) {
    // A set, because the order in which a directory lists its entries is unspecified.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

TEST_F(ProfileFileTest, WriteLeavesNoTemporaryFileAndKeepsMode) {
    WriteFile("[Settings]\nK=1\n");
    // The write puts a new file in the old one's place, so the mode has to be carried over. 0640
    // differs from both 0600 and 0644, which new files commonly get.
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "2"));
    // The lock file stays, so that every writer locks the same file.
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"QUORVINE.INI", "QUORVINE.INI.lock"}));
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// People keep the file in a synced or versioned folder and link to it: the
// write goes to the target, beside which the new file is made, and the link
// stays a link.
TEST_F(ProfileFileTest, WriteThroughSymbolicLinkChangesTheTargetAndKeepsTheLink) {
    const fs::path synced = m_dir / "synced";
    fs::create_directory(synced);
    const fs::path target = synced / "quorvine.ini";
    std::ofstream(target, std::ios::binary) << "[Settings]\nA=1\n";
    const struct {
        const char* name;
        // The relative path is resolved from the directory that holds the link, not from the
        // working directory. The last case goes from m_path over second-link to the target.
        fs::path linkTo;
    } cases[] = {
        {"relative link", fs::path("synced") / "quorvine.ini"},
        {"absolute link", target},
        {"link to a link", m_dir / "second-link"},
    };
    fs::create_symlink(target, m_dir / "second-link");
    int round = 0;
    for (const auto& c : cases) {
        // This removes the link and leaves its target, which keeps the value of the round before.
        fs::remove(m_path);
        fs::create_symlink(c.linkTo, m_path);
        // A new value per round, so that a write that did nothing cannot pass on the previous
        // round's value.
        const std::string value = std::to_string(++round);
        ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", value)) << c.name;
        EXPECT_TRUE(fs::is_symlink(m_path)) << c.name;
        // read_symlink gives the stored path unresolved, so a link replaced by one with another
        // spelling would show.
        EXPECT_EQ(fs::read_symlink(m_path), c.linkTo) << c.name;
        std::ifstream in(target, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "[Settings]\nA=1\nK=" + value + "\n") << c.name;
        EXPECT_EQ(CProfileFile(m_path).GetString("Settings", "K", ""), value) << c.name;
    }
    // The lock file lies beside the target and bears its name, so writers that come through
    // different links share one lock.
    EXPECT_EQ(Names(synced), (std::set<std::string>{"quorvine.ini", "quorvine.ini.lock"}));
}

TEST_F(ProfileFileTest, LinkToAFileNotMadeYetMakesTheTarget) {
    fs::create_directory(m_dir / "synced");
    // The link points to nothing yet, so a check whether m_path exists says no although the link
    // is there.
    fs::create_symlink(fs::path("synced") / "quorvine.ini", m_path);
    ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "v"));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_TRUE(fs::is_regular_file(m_dir / "synced" / "quorvine.ini"));
    EXPECT_EQ(ReadFile(), "[Settings]\nK=v\n");
}

// Two programs in one working directory write the same file, each its own
// keys; every write reads the file afresh under the lock, so no write of one
// replaces the file with a copy that lacks the other's keys.
TEST_F(ProfileFileTest, WritersOfDifferentKeysInterleavedLoseNeither) {
    constexpr int WRITERS = 4;
    constexpr int ROUNDS = 40;
    std::vector<std::thread> writers;
    // One slot per thread, so the threads count without a lock. Elements of a vector<int> are
    // separate objects, which those of a vector<bool> are not.
    std::vector<int> failures(WRITERS, 0);
    for (int w = 0; w < WRITERS; ++w) {
        // w is captured by value because the loop goes on changing it; failures may be captured by
        // reference because the threads are joined before it goes away.
        writers.emplace_back([this, w, &failures] {
            // The point is that no key is lost, not how long a writer waits
            // on a busy machine.
            const CProfileFile profile(m_path, std::chrono::minutes(1));
            const std::string key = "Key" + std::to_string(w);
            for (int round = 1; round <= ROUNDS; ++round) {
                if (!profile.WriteString("Settings", key, std::to_string(round))) {
                    ++failures[static_cast<std::size_t>(w)];
                }
            }
        });
    }
    for (auto& writer : writers) {
        // Joining first makes the counters and the last writes visible to the checks below.
        writer.join();
    }
    const CProfileFile profile(m_path);
    for (int w = 0; w < WRITERS; ++w) {
        EXPECT_EQ(failures[static_cast<std::size_t>(w)], 0) << w;
        // Each writer counts up to 40, so 40 shows that its last write survived; "lost" would mean
        // that another writer's copy had dropped the key.
        EXPECT_EQ(profile.GetString("Settings", "Key" + std::to_string(w), "lost"),
                  std::to_string(ROUNDS))
            << w;
    }
}

} // namespace
