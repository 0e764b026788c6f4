// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file keeps its owner's rules and is read only when it is
// one: tried on real files of other kinds, modes, owners and links, and
// against a lock held by another process.
#include "FileLock.h"
#include "ProfileFile.h"
#include "ReplaceFile.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t OTHER_USER = 65534; // nobody
constexpr gid_t OTHER_GROUP = 65534;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct stat StatOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Runs call in a child process that has become another user, and answers
// what it answered.
int AsAnotherUser(const std::function<int()>& call) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -100;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        int result = -101;
        if (::setgroups(0, nullptr) == 0 && ::setgid(OTHER_GROUP) == 0 && ::setuid(OTHER_USER) == 0)
            result = call();
        (void)!::write(pipeFds[1], &result, sizeof result);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int result = -102;
    if (::read(pipeFds[0], &result, sizeof result) != sizeof result)
        result = -103;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

class SettingsFileRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Another user may make files here, as in a shared working directory.
        fs::permissions(m_dir, fs::perms::all);
    }
    void WriteFile(const std::string& content) const {
        std::ofstream(m_path, std::ios::binary) << content;
    }

    CTempDir m_temp;
    fs::path m_dir = m_temp.Path();
    std::string m_path = (m_dir / "QUORVINE.INI").string();
};

} // namespace

// Whatever is no settings file is not read (nothing blocks, nothing is read
// without end) and never written over; the program learns why.
TEST_F(SettingsFileRules, WhatIsNoPlainFileGivesTheDefaultsAndIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int error;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         FILE_NOT_REGULAR},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         FILE_NOT_REGULAR},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, FILE_NOT_REGULAR},
        {"over the size bound",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "[Settings]\nArchiveDirectory=big/\n";
             fs::resize_file(p, SMALL_FILE_LIMIT + 1);
         },
         FILE_TOO_LARGE},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_path);
        c.make(m_path);
        const auto before = fs::symlink_status(m_path).type();
        const CProfileFile profile(m_path);
        EXPECT_EQ(profile.GetString("Settings", "ArchiveDirectory", "default"), "default")
            << c.what;
        EXPECT_EQ(profile.ReadError(), c.error) << c.what;
        EXPECT_EQ(ReadStoredSettings(profile).m_nReadError, c.error) << c.what;
        EXPECT_EQ(ReadStoredSettings(profile).m_strArchiveDir, "CSERVE/ARCHIVE/") << c.what;
        EXPECT_EQ(profile.WriteString("Settings", "K", "v").m_nError, c.error) << c.what;
        EXPECT_EQ(fs::symlink_status(m_path).type(), before) << c.what;
        // Nothing is made beside what is no file.
        if (c.error == FILE_NOT_REGULAR) {
            EXPECT_FALSE(fs::exists(m_path + ".lock")) << c.what;
        }
    }
    EXPECT_FALSE(fs::exists("/dev/zero.lock"));
    EXPECT_EQ(fs::file_size(m_path), SMALL_FILE_LIMIT + 1);
}

// A file its owner made read-only is not replaced by a writer who could
// replace it (the directory lets it), and the write says why.
TEST_F(SettingsFileRules, AReadOnlyFileIsNotWritten) {
    WriteFile("[Settings]\nK=1\n");
    const auto write = [this] {
        return CProfileFile(m_path).WriteString("Settings", "K", "2").m_nError;
    };
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(m_path.c_str(), OTHER_USER, OTHER_GROUP), 0);
        ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
        EXPECT_EQ(AsAnotherUser(write), EACCES);
    } else {
        ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
        EXPECT_EQ(write(), EACCES);
    }
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=1\n");
    EXPECT_EQ(StatOf(m_path).st_mode & 07777, 0444U);
}

// Another user's file that the program may write, but whose owner a
// replacement could not keep, is rewritten in place: it stays that user's.
TEST_F(SettingsFileRules, AnotherUsersWritableFileIsRewrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    WriteFile("[Settings]\nK=1\n");
    ASSERT_EQ(::chmod(m_path.c_str(), 0666), 0);
    const struct stat before = StatOf(m_path);
    EXPECT_EQ(AsAnotherUser([this] {
                  return CProfileFile(m_path).WriteString("Settings", "K", "changed").m_nError;
              }),
              0);
    const struct stat after = StatOf(m_path);
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=changed\n");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0U);
    EXPECT_EQ(after.st_mode & 07777, 0666U);
}

// Run as root, the replacement gets the file's owner, group and mode.
TEST_F(SettingsFileRules, ARewriteKeepsModeOwnerAndGroup) {
    WriteFile("[Settings]\nK=1\n");
    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(m_path.c_str(), OTHER_USER, OTHER_GROUP), 0);
    }
    const struct stat before = StatOf(m_path);
    ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "2"));
    const struct stat after = StatOf(m_path);
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=2\n");
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// Every name of a hard-linked file sees the change: it is rewritten in
// place, and stays one file.
TEST_F(SettingsFileRules, AHardLinkedFileIsRewrittenInPlace) {
    WriteFile("[Settings]\nK=1\nLonger=line that the rewrite makes shorter\n");
    const fs::path second = m_dir / "second-name.ini";
    fs::create_hard_link(m_path, second);
    const ino_t inode = StatOf(m_path).st_ino;
    const CProfileFile profile(m_path);
    ASSERT_TRUE(profile.WriteString("Settings", "Longer", "x"));
    ASSERT_TRUE(profile.WriteString("Settings", "K", "a value that makes the file grow again"));
    const std::string expected = "[Settings]\nK=a value that makes the file grow again\nLonger=x\n";
    EXPECT_EQ(ReadAll(m_path), expected);
    EXPECT_EQ(ReadAll(second), expected);
    EXPECT_EQ(StatOf(m_path).st_ino, inode);
    EXPECT_EQ(StatOf(m_path).st_nlink, 2U);
}

// Another process that holds the lock and never lets go delays a write by
// the lock's wait, not for ever; once it lets go, writes go through again.
TEST_F(SettingsFileRules, ALockHeldByAnotherProcessFailsTheWriteAfterTheWait) {
    WriteFile("[Settings]\nK=1\n");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open((m_path + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
        const char locked = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &locked, 1);
        char ignored = 0;
        (void)!::read(release[0], &ignored, 1); // until the test closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    const CProfileWrite write = CProfileFile(m_path).WriteString("Settings", "K", "2");

    ::close(release[1]);
    int status = 0;
    ::waitpid(holder, &status, 0);
    ::close(ready[0]);
    EXPECT_EQ(write.m_nError, LOCK_TIMED_OUT);
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=1\n");
    EXPECT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "3"));
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=3\n");
}

// A link planted where the lock file goes is never followed: nothing is
// made where it leads, the write fails and says why, and reads still work.
TEST_F(SettingsFileRules, ALinkPlantedAtTheLockFileIsNotFollowed) {
    WriteFile("[Settings]\nK=1\n");
    const fs::path victim = m_dir / "victim";
    fs::create_symlink(victim, m_path + ".lock");
    const CProfileFile profile(m_path);
    EXPECT_EQ(profile.WriteString("Settings", "K", "2").m_nError, ELOOP);
    EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=1\n");
    EXPECT_EQ(profile.GetString("Settings", "K", ""), "1");
}

// A program killed while it wrote its replacement of the settings file (here
// by the file size limit, in a child process) leaves it beside the file; the
// next write removes it, and nothing else beside the file.
TEST_F(SettingsFileRules, AKilledProgramsTemporaryGoesAtTheNextWrite) {
    WriteFile("[Settings]\nK=1\n");
    const std::string kept = (m_dir / "QUORVINE.INI.backup").string();
    std::ofstream(kept) << "the user's own";
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        const rlimit small{64, 64};
        ::signal(SIGXFSZ, SIG_DFL);
        if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &small) != 0)
            ::_exit(1);
        (void)CProfileFile(m_path).WriteString("Settings", "K", std::string(4096, 'v'));
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::string> left;
    for (const auto& item : fs::directory_iterator(m_dir))
        left.push_back(item.path().filename().string());
    ASSERT_EQ(left.size(), 4U) << "the killed write left no temporary file";

    ASSERT_TRUE(CProfileFile(m_path).WriteString("Settings", "K", "2"));
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(m_dir))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QUORVINE.INI", "QUORVINE.INI.backup",
                                               "QUORVINE.INI.lock"}));
    EXPECT_EQ(ReadAll(m_path), "[Settings]\nK=2\n");
    EXPECT_EQ(ReadAll(kept), "the user's own");
}

// A reader that comes while a hard-linked settings file is rewritten in
// place (here: the test holds the write lock, with the new value half
// written over the old) waits until the file is whole again: it never sees
// the old bytes under the new, nor the padding of a file that grows.
TEST_F(SettingsFileRules, AReaderNeverSeesARewriteInPlaceHalfDone) {
    WriteFile("[Settings]\nK=aaaaaaaa\n");
    fs::create_hard_link(m_path, m_dir / "second-name.ini");
    std::string read;
    std::thread reader;
    {
        const CFileLock writing(m_path + ".lock", PROFILE_LOCK_WAIT);
        ASSERT_EQ(writing.Error(), 0);
        {
            std::fstream file(m_path, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(13);
            file << "bb";
        }
        ASSERT_EQ(ReadAll(m_path), "[Settings]\nK=bbaaaaaa\n");
        reader =
            std::thread([&] { read = CProfileFile(m_path).GetString("Settings", "K", "none"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        WriteFile("[Settings]\nK=bbbb\n");
    }
    reader.join();
    EXPECT_EQ(read, "bbbb");
}
