// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingFileSystem.h"
#include "PosixFileSystem.h"
#include "SafeArchive.h"
#include "TestFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(directory))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 500 KiB that no two places share by chance.
std::string LargeBytes() {
    std::string bytes(500 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919U) >> 3U);
    return bytes;
}

struct stat StatOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A private message file, last written long ago.
void MakePrivateAndOld(const std::string& path) {
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const timespec times[2] = {{800000000, 123456789}, {811111111, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The archived file has the source's bytes, mode, times, owner and group.
void ExpectSameAttributes(const struct stat& before, const fs::path& archived) {
    const struct stat after = StatOf(archived);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// A directory on another file system than the temporary directory: the
// shared memory one where the machine has it on a file system of its own.
class COtherFileSystemDir {
public:
    COtherFileSystemDir() {
        struct stat shm {};
        struct stat tmp {};
        if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &tmp) != 0 ||
            shm.st_dev == tmp.st_dev)
            return;
        std::string pattern = "/dev/shm/quorvine-archive-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~COtherFileSystemDir() {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    COtherFileSystemDir(const COtherFileSystemDir&) = delete;
    COtherFileSystemDir& operator=(const COtherFileSystemDir&) = delete;

    // Empty when the machine has no such directory.
    [[nodiscard]] const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A message file in a folder of the store and an archive directory beside it.
struct ArchiveFixture : ::testing::Test {
    CTempDir dir;
    std::string bytes = LargeBytes();
    std::string source = dir.Write("basket.in/MSG1.PLX", bytes);
    fs::path archive = dir.Path() / "ARCHIVE";
    std::string archiveDir = archive.string() + "/";
    CPosixFileSystem real;

    void SetUp() override { fs::create_directory(archive); }

    // The message lies whole where it lay, and the archive holds nothing new.
    void ExpectUnmoved() const {
        EXPECT_EQ(ReadAll(source), bytes);
        EXPECT_TRUE(Names(archive).empty());
    }

    // The real file system, except that the archive seems to lie on another.
    static CFailingFileSystem AcrossDevices() {
        CFailingFileSystem failing;
        failing.LinkAcrossDevices();
        return failing;
    }
};

} // namespace

TEST(ArchiveTargetPath, JoinsTheDirectoryAndTheFileName) {
    struct Case {
        const char* directory;
        const char* expected;
    };
    for (const Case& c : {Case{"ARC/", "ARC/MSG1.PLX"}, Case{"ARC", "ARC/MSG1.PLX"},
                          Case{"/m/ARCHIVE/", "/m/ARCHIVE/MSG1.PLX"}}) {
        EXPECT_EQ(ArchiveTargetPath(c.directory, "CSERVE/FCABINET/basket.in/MSG1.PLX"), c.expected)
            << c.directory;
    }
}

TEST_F(ArchiveFixture, MovesTheFileByteForByteAndLeavesNothingElse) {
    ASSERT_EQ(ArchiveMessage(source, archiveDir, real).m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
}

TEST_F(ArchiveFixture, ADirectoryWithoutItsSeparatorIsJoinedWithOne) {
    ASSERT_EQ(ArchiveMessage(source, archive.string(), real).m_outcome, EArchiveOutcome::Moved);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
    EXPECT_FALSE(fs::exists(dir.Path() / "ARCHIVEMSG1.PLX"));
}

TEST_F(ArchiveFixture, AFileAlreadyInTheArchiveIsLeftAsItIs) {
    const std::string archived = dir.Write("ARCHIVE/MSG2.PLX", "archived");
    // The same file, however the directory is spelled.
    const std::string spelled = (dir.Path() / "basket.in" / ".." / "ARCHIVE").string();
    ASSERT_EQ(ArchiveMessage(archived, spelled, real).m_outcome, EArchiveOutcome::AlreadyInArchive);
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG2.PLX"});
}

TEST_F(ArchiveFixture, ANameClashKeepsBothFiles) {
    dir.Write("ARCHIVE/MSG1.PLX", "older");
    EXPECT_EQ(ArchiveMessage(source, archiveDir, real).m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), "older");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
}

TEST_F(ArchiveFixture, AMissingArchiveDirectoryMovesNothing) {
    fs::remove(archive);
    EXPECT_EQ(ArchiveMessage(source, archiveDir, real).m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(ArchiveFixture, AMissingSourceFails) {
    fs::remove(source);
    EXPECT_EQ(ArchiveMessage(source, archiveDir, real).m_outcome, EArchiveOutcome::Failed);
    EXPECT_TRUE(Names(archive).empty());
}

// The same file system: the file is given its archive name and loses its
// folder's, so it is the very file, whatever its mode and times.
TEST_F(ArchiveFixture, OnOneFileSystemTheFileItselfMoves) {
    MakePrivateAndOld(source);
    const struct stat before = StatOf(source);
    const CArchiveResult result = ArchiveMessage(source, archiveDir, real);
    ASSERT_EQ(result.m_outcome, EArchiveOutcome::Moved);
    EXPECT_EQ(result.m_step, EArchiveStep::None);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(StatOf(archive / "MSG1.PLX").st_ino, before.st_ino);
    EXPECT_EQ(StatOf(archive / "MSG1.PLX").st_nlink, 1U);
    ExpectSameAttributes(before, archive / "MSG1.PLX");
}

// Across file systems the archived file is a copy, which gets the message
// file's mode and times (and its owner and group, run as root) before its
// name: private mail stays private.
TEST_F(ArchiveFixture, ACopyAcrossFileSystemsKeepsModeTimesAndOwner) {
    MakePrivateAndOld(source);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(source.c_str(), 65534, 65534), 0);
    }
    const struct stat before = StatOf(source);
    CFailingFileSystem across = AcrossDevices();
    ASSERT_EQ(ArchiveMessage(source, archiveDir, across).m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_NE(StatOf(archive / "MSG1.PLX").st_ino, before.st_ino);
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
    ExpectSameAttributes(before, archive / "MSG1.PLX");
}

TEST_F(ArchiveFixture, AnArchiveOnAnotherFileSystemGetsAFaithfulCopy) {
    const COtherFileSystemDir other;
    if (other.Path().empty())
        GTEST_SKIP() << "/dev/shm is missing or on the temporary directory's file system; the "
                        "copy across file systems is tested by ACopyAcrossFileSystems...";
    MakePrivateAndOld(source);
    const struct stat before = StatOf(source);
    ASSERT_EQ(ArchiveMessage(source, other.Path().string(), real).m_outcome,
              EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Names(other.Path()), std::vector<std::string>{"MSG1.PLX"});
    EXPECT_EQ(ReadAll(other.Path() / "MSG1.PLX"), bytes);
    ExpectSameAttributes(before, other.Path() / "MSG1.PLX");
}

// The temporary copy's name does not grow with the message's name.
TEST_F(ArchiveFixture, AMessageNameAsLongAsTheDirectoryAllowsIsArchived) {
    const std::string name = std::string(245, 'N') + ".PLX";
    ASSERT_EQ(name.size(), 249U);
    const std::string longSource = dir.Write("basket.in/" + name, "long");
    const COtherFileSystemDir other;
    CFailingFileSystem across = AcrossDevices();
    ASSERT_EQ(ArchiveMessage(longSource, archiveDir, across).m_outcome, EArchiveOutcome::Moved);
    EXPECT_EQ(ReadAll(archive / name), "long");
    if (!other.Path().empty()) {
        const std::string again = dir.Write("basket.in/" + name, "again");
        ASSERT_EQ(ArchiveMessage(again, other.Path().string(), real).m_outcome,
                  EArchiveOutcome::Moved);
        EXPECT_EQ(ReadAll(other.Path() / name), "again");
    }
}

// Every step of the move failing in turn, on one file system (a second name
// and a removal) and across file systems (a copy): the message stays whole
// where it lay and no copy or name, whole or partial, is left in the
// archive; the result says what failed and why.
TEST_F(ArchiveFixture, AFailureAtAnyStepLeavesTheMessageWhereItLay) {
    struct Case {
        bool acrossDevices;
        EFsStep step;
        int nth;
        EArchiveStep failed;
        const char* what;
    };
    const Case cases[] = {
        {false, EFsStep::Link, 1, EArchiveStep::Link, "giving the archive name"},
        {false, EFsStep::Status, 3, EArchiveStep::Link, "looking at the archived name"},
        {false, EFsStep::Remove, 1, EArchiveStep::RemoveSource, "removing the folder's name"},
        {true, EFsStep::Status, 1, EArchiveStep::ReadSource, "finding the source"},
        {true, EFsStep::OpenRead, 1, EArchiveStep::ReadSource, "opening the source"},
        {true, EFsStep::StatusOf, 1, EArchiveStep::ReadSource, "looking at the opened source"},
        {true, EFsStep::CreateNew, 1, EArchiveStep::WriteCopy, "creating the copy"},
        {true, EFsStep::Read, 2, EArchiveStep::ReadSource, "reading the source part-way"},
        {true, EFsStep::Write, 3, EArchiveStep::WriteCopy, "writing the copy part-way"},
        {true, EFsStep::ApplyAttributes, 1, EArchiveStep::WriteCopy, "giving mode and times"},
        {true, EFsStep::Sync, 1, EArchiveStep::WriteCopy, "flushing the copy"},
        {true, EFsStep::Close, 1, EArchiveStep::WriteCopy, "closing the copy"},
        {true, EFsStep::LinkNoReplace, 1, EArchiveStep::Link, "naming the copy"},
        {true, EFsStep::OpenDirectory, 1, EArchiveStep::SyncArchive, "opening the archive"},
        {true, EFsStep::Sync, 2, EArchiveStep::SyncArchive, "flushing the archive directory"},
        {true, EFsStep::Close, 3, EArchiveStep::SyncArchive, "closing the archive directory"},
        {true, EFsStep::Remove, 2, EArchiveStep::RemoveSource, "removing the source after it"},
    };
    for (const Case& c : cases) {
        CFailingFileSystem failing(c.step, c.nth);
        if (c.acrossDevices)
            failing.LinkAcrossDevices();
        const CArchiveResult result = ArchiveMessage(source, archiveDir, failing);
        EXPECT_EQ(result.m_outcome, EArchiveOutcome::Failed) << c.what;
        EXPECT_EQ(result.m_step, c.failed) << c.what;
        EXPECT_NE(result.m_nError, 0) << c.what;
        EXPECT_EQ(ReadAll(source), bytes) << c.what;
        EXPECT_EQ(StatOf(source).st_nlink, 1U) << c.what;
        EXPECT_EQ(Names(archive), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(ArchiveFixture, TheReasonIsTheSystemsOrTheStoresOwn) {
    fs::remove(archive);
    const CArchiveResult missing = ArchiveMessage(source, archiveDir, real);
    EXPECT_EQ(missing.m_step, EArchiveStep::Link);
    EXPECT_EQ(ArchiveFailureReason(missing), "No such file or directory");
    fs::create_directory(archive);
    dir.Write("ARCHIVE/MSG1.PLX", "older");
    const CArchiveResult taken = ArchiveMessage(source, archiveDir, real);
    EXPECT_EQ(taken.m_step, EArchiveStep::NameTaken);
    EXPECT_EQ(ArchiveFailureReason(taken), "the archive already holds another file of that name");
    EXPECT_EQ(ArchiveFailureReason({EArchiveOutcome::Failed, EArchiveStep::WriteCopy, ENOSPC}),
              "No space left on device");
}

// Another program puts a new file in the message file's place, or writes to
// it, after the copy and before the removal: the file in the folder is not
// removed and the copy is taken back.
TEST_F(ArchiveFixture, ASourceChangedBeforeItsRemovalIsKeptAndTheMoveFails) {
    struct Case {
        bool acrossDevices;
        bool replaced;  // else written to in place
        int statusCall; // the Status call that checks the source before removal
        const char* what;
    };
    const Case cases[] = {
        {true, true, 3, "copy, source replaced"},
        {true, false, 3, "copy, source written to"},
        {false, true, 4, "link, source replaced"},
    };
    for (const Case& c : cases) {
        fs::remove(source);
        dir.Write("basket.in/MSG1.PLX", bytes);
        CFailingFileSystem failing;
        if (c.acrossDevices)
            failing.LinkAcrossDevices();
        failing.Before(EFsStep::Status, c.statusCall, [&] {
            if (c.replaced) {
                const std::string other = dir.Write("basket.in/new.tmp", "newer");
                fs::rename(other, source);
            } else {
                std::ofstream(source, std::ios::binary | std::ios::app) << "more";
            }
        });
        const CArchiveResult result = ArchiveMessage(source, archiveDir, failing);
        EXPECT_EQ(result.m_outcome, EArchiveOutcome::Failed) << c.what;
        EXPECT_EQ(result.m_step, EArchiveStep::SourceChanged) << c.what;
        EXPECT_EQ(ReadAll(source), c.replaced ? "newer" : bytes + "more") << c.what;
        EXPECT_EQ(Names(archive), std::vector<std::string>{}) << c.what;
    }
}

// A message file whose name in the folder is a second hard link to the
// archive's file of that name lies in the archive already: only the
// folder's name goes. A symbolic link to that file is a file of its own (the
// link): the archive's name is taken, and the move fails and says so.
TEST_F(ArchiveFixture, ALinkToTheArchivedFileIsToldApartFromIt) {
    fs::remove(source);
    const std::string archived = dir.Write("ARCHIVE/MSG1.PLX", "archived");
    fs::create_hard_link(archived, source);
    const CArchiveResult hard = ArchiveMessage(source, archiveDir, real);
    EXPECT_EQ(hard.m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(StatOf(archived).st_nlink, 1U);

    fs::create_symlink(archived, source);
    const CArchiveResult symbolic = ArchiveMessage(source, archiveDir, real);
    EXPECT_EQ(symbolic.m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(symbolic.m_step, EArchiveStep::NameTaken);
    EXPECT_TRUE(fs::is_symlink(source));
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
}

// A message file that is a symbolic link is archived as its target's
// contents: the link goes, the target stays where it is.
TEST_F(ArchiveFixture, ASymbolicLinkMessageIsArchivedAsACopyOfItsTarget) {
    const std::string elsewhere = dir.Write("elsewhere/REAL.PLX", bytes);
    MakePrivateAndOld(elsewhere);
    const struct stat before = StatOf(elsewhere);
    fs::remove(source);
    fs::create_symlink(elsewhere, source);
    ASSERT_EQ(ArchiveMessage(source, archiveDir, real).m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(fs::symlink_status(source)));
    EXPECT_EQ(ReadAll(elsewhere), bytes);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
    EXPECT_NE(StatOf(archive / "MSG1.PLX").st_ino, before.st_ino);
    ExpectSameAttributes(before, archive / "MSG1.PLX");
}

TEST_F(ArchiveFixture, AWriteStoppedByTheFileSizeLimitLeavesNoPartialCopy) {
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 100 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    CFailingFileSystem across = AcrossDevices();
    const CArchiveResult result = ArchiveMessage(source, archiveDir, across);

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result.m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(result.m_step, EArchiveStep::WriteCopy);
    EXPECT_EQ(result.m_nError, EFBIG);
    ExpectUnmoved();
}
