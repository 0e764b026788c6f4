#include "ProfileFile.h"
#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& content) const {
        std::ofstream(m_path, std::ios::binary) << content;
    }
    std::string ReadFile() const {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CTempDir m_temp;
    fs::path m_dir = m_temp.Path();
    std::string m_path = (m_dir / "QUORVINE.INI").string();
};

struct ReadCase {
    const char* name;
    const char* content; // nullptr: no file at all
    const char* section;
    const char* key;
    const char* expected;
};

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
    };
    for (const auto& c : cases) {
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
    EXPECT_FALSE(profile.WriteString("Settings", "K", "x\n[Evil]\nL=2"));
    EXPECT_FALSE(profile.WriteString("Settings", "A=B", "x"));
    EXPECT_EQ(ReadFile(), "[Settings]\nK=1\n");
}

TEST_F(ProfileFileTest, FailedWriteReportsFalseAndLeavesFileWhole) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into a read-only directory";
    }
    WriteFile("[Settings]\nK=1\n");
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CProfileFile(m_path).WriteString("Settings", "K", "2"));
    fs::permissions(m_dir, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(), "[Settings]\nK=1\n");
}

TEST_F(ProfileFileTest, WriteIntoMissingDirectoryFails) {
    const CProfileFile profile((m_dir / "missing" / "QUORVINE.INI").string());
    EXPECT_FALSE(profile.WriteString("Settings", "K", "v"));
    EXPECT_EQ(profile.GetString("Settings", "K", "default"), "default");
}

TEST_F(ProfileFileTest, WriteLeavesNoTemporaryFileAndKeepsMode) {
    WriteFile("[Settings]\nK=1\n");
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "2"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_dir)) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
