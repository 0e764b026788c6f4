// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLock.h"
#include "ReadOnlyDirectory.h"
#include "SettingsKeys.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Checks how settings travel between an INI file and the program: first the helpers that work on
// plain text, then reading and writing real files. The fixture gives each test its own temporary
// directory with one settings path in it. A test plants text at that path or lets a writer create
// the file, then compares the values read back or the file's exact bytes. Those bytes include the
// order of the keys, so reordering a writer's keys makes a test fail.
TEST(StoredSettings, SettingsPathWithAndWithoutTrailingSeparator) {
    EXPECT_EQ(FormSettingsPath("/"), "/QUORVINE.INI");
    EXPECT_EQ(FormSettingsPath("/home/mail"), "/home/mail/QUORVINE.INI");
    EXPECT_EQ(FormSettingsPath("/home/mail/"), "/home/mail/QUORVINE.INI");
}

// A backslash or a space counts as an ordinary last character and gets a "/" after it; the empty
// string becomes the root directory.
TEST(StoredSettings, DirectoryNormalisationLooksAtTheLastCharacterOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"CSERVE/ARCHIVE", "CSERVE/ARCHIVE/"},
        {"CSERVE/ARCHIVE/", "CSERVE/ARCHIVE/"},
        {"", "/"},
        {"mail ", "mail /"},
        {"C:\\MAIL\\", "C:\\MAIL\\/"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(NormaliseDirectory(in), out) << in;
    }
}

// A prefix sets the base, so 0x10 is 16 and 010 is octal 8. Reading stops at the first number that
// does not parse, and the fields not reached keep 0,0,400,400: "10,x,30,40" gives 10,0,400,400.
TEST(StoredSettings, WindowRectParsesLikeFormattedInput) {
    const std::pair<const char*, CWindowRect> cases[] = {
        {"0,0,400,400", {0, 0, 400, 400}},
        {"10,20,810,620", {10, 20, 810, 620}},
        {"-8,-8,1928,1088", {-8, -8, 1928, 1088}},
        {"0x10,010,100,200", {16, 8, 100, 200}},
        {"10,20", {10, 20, 400, 400}},
        {"10,x,30,40", {10, 0, 400, 400}},
        {"", {0, 0, 400, 400}},
        {"garbage", {0, 0, 400, 400}},
    };
    for (const auto& [text, rect] : cases) {
        EXPECT_EQ(ParseWindowRect(text), rect) << text;
    }
    EXPECT_EQ(FormatWindowRect({-8, 5, 1000, 700}), "-8,5,1000,700");
}

class StoredSettingsFile : public ::testing::Test {
protected:
    // Reads in binary so that line ends compare byte for byte. A missing file gives an empty
    // string.
    std::string ReadFile() const {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CTempDir m_temp;
    // Must stay below m_temp: members are initialised in the order they are declared, and this one
    // needs the directory's path.
    std::string m_path = FormSettingsPath(m_temp.Path().string());
};

TEST_F(StoredSettingsFile, MissingFileGivesTheDefaults) {
    const auto s = ReadStoredSettings(CProfileFile(m_path));
    EXPECT_EQ(s.m_strCompuserveDir, "CSERVE/");
    EXPECT_EQ(s.m_strFileCabinetDir, "CSERVE/FCABINET/");
    EXPECT_EQ(s.m_strArchiveDir, "CSERVE/ARCHIVE/");
    EXPECT_EQ(s.m_strEarliestDate, "1/1/90");
    EXPECT_EQ(ReadMainFrameWindow(CProfileFile(m_path)), (CWindowRect{0, 0, 400, 400}));
}

// Section and key names match whatever their case. No separator is added to /m/cs, and the
// impossible date 13/45/99 comes back as stored.
TEST_F(StoredSettingsFile, StoredValuesAreReadUnchanged) {
    std::ofstream(m_path) << "[settings]\ncompuservedirectory=/m/cs\nFILECABINETDIRECTORY=/m/fc\n"
                             "ArchiveDirectory=/m/ar/\nEarliestMessageDate=13/45/99\n";
    const auto s = ReadStoredSettings(CProfileFile(m_path));
    EXPECT_EQ(s.m_strCompuserveDir, "/m/cs");
    EXPECT_EQ(s.m_strFileCabinetDir, "/m/fc");
    EXPECT_EQ(s.m_strArchiveDir, "/m/ar/");
    EXPECT_EQ(s.m_strEarliestDate, "13/45/99");
}

TEST_F(StoredSettingsFile, MainFrameWindowIsReadAtMost31Characters) {
    // 31 characters end inside the fourth number: "10000" arrives as "1000".
    std::ofstream(m_path) << "[Settings]\nMainFrameWindow=10,20,30,                  10000\n";
    // "10,20,30," takes 9 characters and the blanks 18, which leaves room for 4 digits of the last
    // number.
    EXPECT_EQ(ReadMainFrameWindow(CProfileFile(m_path)), (CWindowRect{10, 20, 30, 1000}));
}

TEST_F(StoredSettingsFile, PlacementNormalThenMaximisedKeepsTheNormalRectangle) {
    const CProfileFile profile(m_path);
    ASSERT_TRUE(WriteMainFramePlacement(profile, false, {10, 20, 810, 620}));
    EXPECT_EQ(ReadFile(), "[Settings]\nMainFrameWindowMax=0\nMainFrameWindow=10,20,810,620\n");
    // A maximised save changes the flag alone and drops the rectangle it is given, so the window's
    // normal size is kept.
    ASSERT_TRUE(WriteMainFramePlacement(profile, true, {0, 0, 1920, 1080}));
    EXPECT_EQ(ReadFile(), "[Settings]\nMainFrameWindowMax=1\nMainFrameWindow=10,20,810,620\n");
    EXPECT_EQ(ReadMainFrameWindow(profile), (CWindowRect{10, 20, 810, 620}));
}

// Configure Directories writes its three keys in one rewrite: a save that
// fails, at whatever point, leaves all three as they were.
TEST_F(StoredSettingsFile, TheThreeDirectoriesAreSavedAllOrNone) {
    const std::string before = "[Settings]\nCompuserveDirectory=a/\nFileCabinetDirectory=b/\n"
                               "ArchiveDirectory=c/\n";
    struct Case {
        const char* what;
        const char* fileCabinetDir;
        // Serves twice: as the error expected from the save, and to pick how the loop below brings
        // that failure about.
        int error;
    };
    const Case cases[] = {
        {"a line break in the second", "new\rb/", EINVAL},
        {"a directory that cannot be written into", "new-b/", EACCES},
        {"a lock that stays taken", "new-b/", LOCK_TIMED_OUT},
    };
    for (const Case& c : cases) {
        std::ofstream(m_path, std::ios::binary) << before;
        const CProfileFile profile(m_path, std::chrono::milliseconds(50));
        CProfileWrite write;
        if (c.error == EACCES) {
            // Scoped to this branch, so that the directory can be written into again before the
            // next case runs.
            const CReadOnlyDirectory readOnly(m_temp.Path());
            write = WriteDirectories(profile, "new-a/", c.fileCabinetDir, "new-c/");
        } else if (c.error == LOCK_TIMED_OUT) {
            // flock ties a lock to one opening of the file, so this descriptor blocks the save
            // even though both are in the same process.
            const int held = ::open((m_path + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
            write = WriteDirectories(profile, "new-a/", c.fileCabinetDir, "new-c/");
            ::close(held);
        } else {
            write = WriteDirectories(profile, "new-a/", c.fileCabinetDir, "new-c/");
        }
        EXPECT_EQ(write.m_nError, c.error) << c.what;
        EXPECT_EQ(ReadFile(), before) << c.what;
    }
    ASSERT_TRUE(WriteDirectories(CProfileFile(m_path), "new-a/", "new-b/", "new-c/"));
    EXPECT_EQ(ReadFile(), "[Settings]\nCompuserveDirectory=new-a/\nFileCabinetDirectory=new-b/\n"
                          "ArchiveDirectory=new-c/\n");
}

} // namespace
