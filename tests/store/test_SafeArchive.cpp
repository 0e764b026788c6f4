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
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// One move as Archive makes it: the archive directory opened, the message
// file as a scan would have seen it just now.
CArchiveResult Archive(const std::string& source, const std::string& archiveDir, IFileSystem& fs) {
    const CArchiveDirectory archive(archiveDir, fs);
    return ArchiveMessage(source, SeenNow(source), archive, fs);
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
    // The message written afresh, and a file system that fails nothing, the
    // archive on another one or not.
    CFailingFileSystem Afresh(bool acrossDevices) const {
        fs::remove(source);
        dir.Write("basket.in/MSG1.PLX", bytes);
        return acrossDevices ? AcrossDevices() : CFailingFileSystem();
    }
    // Another program puts a new message in the message file's place.
    void ReplaceSource() const { fs::rename(dir.Write("basket.in/new.tmp", "newer"), source); }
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
    ASSERT_EQ(Archive(source, archiveDir, real).m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
}

TEST_F(ArchiveFixture, ADirectoryWithoutItsSeparatorIsJoinedWithOne) {
    ASSERT_EQ(Archive(source, archive.string(), real).m_outcome, EArchiveOutcome::Moved);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
    EXPECT_FALSE(fs::exists(dir.Path() / "ARCHIVEMSG1.PLX"));
}

TEST_F(ArchiveFixture, AFileAlreadyInTheArchiveIsLeftAsItIs) {
    const std::string archived = dir.Write("ARCHIVE/MSG2.PLX", "archived");
    // The same file, however the directory is spelled.
    const std::string spelled = (dir.Path() / "basket.in" / ".." / "ARCHIVE").string();
    ASSERT_EQ(Archive(archived, spelled, real).m_outcome, EArchiveOutcome::AlreadyInArchive);
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG2.PLX"});
}

// The archive holds another file of the message's name: one holding byte
// for byte the message means it was archived before, and only the folder's
// copy goes; any other keeps both files and says the name is taken.
TEST_F(ArchiveFixture, ANameClashKeepsBothFilesUnlessTheArchiveHoldsTheSameMessage) {
    std::string differentLast = bytes;
    differentLast.back() = static_cast<char>(differentLast.back() ^ 1);
    const struct {
        const char* name;
        std::string archived;
        bool moved;
    } cases[] = {
        {"the same message", bytes, true},
        {"shorter", "older", false},
        {"as long, its last byte another", differentLast, false},
        {"longer", bytes + "x", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(archive);
        CFailingFileSystem fresh = Afresh(false);
        dir.Write("ARCHIVE/MSG1.PLX", c.archived);
        const CArchiveResult result = Archive(source, archiveDir, fresh);
        EXPECT_EQ(result.m_outcome, c.moved ? EArchiveOutcome::Moved : EArchiveOutcome::Failed);
        EXPECT_EQ(result.m_step, c.moved ? EArchiveStep::None : EArchiveStep::NameTaken);
        EXPECT_EQ(fs::exists(source), !c.moved);
        if (!c.moved) {
            EXPECT_EQ(ReadAll(source), bytes);
        }
        EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), c.archived);
        EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
    }
}

// The identical copy's folder name is removed only after both names are
// looked at again: when the folder's name has meanwhile become a second
// name of the archive's file, or either file was changed or replaced after
// the comparison, nothing is removed.
TEST_F(ArchiveFixture, TheIdenticalCopyGoesOnlyWhileBothAreStillTheFilesCompared) {
    const std::string archived = (archive / "MSG1.PLX").string();
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        std::string sourceAfter;   // what the folder's name then holds
        std::string archivedAfter; // and the archive's
    } cases[] = {
        {"the folder's name linked to the archive's file",
         [&] {
             fs::remove(source);
             fs::create_hard_link(archived, source);
         },
         bytes, bytes},
        {"the archive's file written to",
         [&] { std::ofstream(archived, std::ios::binary | std::ios::app) << "more"; }, bytes,
         bytes + "more"},
        {"the archive's file replaced",
         [&] { fs::rename(dir.Write("ARCHIVE/new.tmp", "newer"), archived); }, bytes, "newer"},
        {"the message replaced", [&] { ReplaceSource(); }, "newer", bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(archive);
        CFailingFileSystem failing = Afresh(false);
        dir.Write("ARCHIVE/MSG1.PLX", bytes);
        // The archive's file is closed as soon as it has been compared.
        failing.Before(EFsStep::Close, 1, c.meanwhile);
        const CArchiveResult result = Archive(source, archiveDir, failing);
        EXPECT_EQ(result.m_outcome, EArchiveOutcome::Failed);
        EXPECT_EQ(result.m_step, EArchiveStep::SourceChanged);
        EXPECT_EQ(ReadAll(source), c.sourceAfter);
        EXPECT_EQ(ReadAll(archived), c.archivedAfter);
    }
}

TEST_F(ArchiveFixture, AMissingArchiveDirectoryMovesNothing) {
    fs::remove(archive);
    EXPECT_EQ(Archive(source, archiveDir, real).m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(ArchiveFixture, AMissingSourceFails) {
    fs::remove(source);
    EXPECT_EQ(Archive(source, archiveDir, real).m_outcome, EArchiveOutcome::Failed);
    EXPECT_TRUE(Names(archive).empty());
}

// The same file system: the file is given its archive name and loses its
// folder's, so it is the very file, whatever its mode and times.
TEST_F(ArchiveFixture, OnOneFileSystemTheFileItselfMoves) {
    MakePrivateAndOld(source);
    const struct stat before = StatOf(source);
    const CArchiveResult result = Archive(source, archiveDir, real);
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
    ASSERT_EQ(Archive(source, archiveDir, across).m_outcome, EArchiveOutcome::Moved);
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
    ASSERT_EQ(Archive(source, other.Path().string(), real).m_outcome, EArchiveOutcome::Moved);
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
    ASSERT_EQ(Archive(longSource, archiveDir, across).m_outcome, EArchiveOutcome::Moved);
    EXPECT_EQ(ReadAll(archive / name), "long");
    if (!other.Path().empty()) {
        const std::string again = dir.Write("basket.in/" + name, "again");
        ASSERT_EQ(Archive(again, other.Path().string(), real).m_outcome, EArchiveOutcome::Moved);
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
        {false, EFsStep::OpenDirectory, 1, EArchiveStep::Link, "opening the archive"},
        {false, EFsStep::StatusOf, 1, EArchiveStep::Link, "looking at the opened archive"},
        {false, EFsStep::Link, 1, EArchiveStep::Link, "giving the archive name"},
        {false, EFsStep::Status, 3, EArchiveStep::Link, "looking at the archived name"},
        {false, EFsStep::Remove, 1, EArchiveStep::RemoveSource, "removing the folder's name"},
        {true, EFsStep::Status, 1, EArchiveStep::ReadSource, "finding the source"},
        {true, EFsStep::OpenRead, 1, EArchiveStep::ReadSource, "opening the source"},
        {true, EFsStep::StatusOf, 2, EArchiveStep::ReadSource, "looking at the opened source"},
        {true, EFsStep::CreateNew, 1, EArchiveStep::WriteCopy, "creating the copy"},
        {true, EFsStep::StatusOf, 3, EArchiveStep::WriteCopy, "looking at the new copy"},
        {true, EFsStep::Read, 2, EArchiveStep::ReadSource, "reading the source part-way"},
        {true, EFsStep::Write, 3, EArchiveStep::WriteCopy, "writing the copy part-way"},
        {true, EFsStep::ApplyAttributes, 1, EArchiveStep::WriteCopy, "giving mode and times"},
        {true, EFsStep::Sync, 1, EArchiveStep::WriteCopy, "flushing the copy"},
        {true, EFsStep::Close, 1, EArchiveStep::WriteCopy, "closing the copy"},
        {true, EFsStep::LinkNoReplace, 1, EArchiveStep::Link, "naming the copy"},
        {true, EFsStep::Sync, 2, EArchiveStep::SyncArchive, "flushing the archive directory"},
        {true, EFsStep::Remove, 2, EArchiveStep::RemoveSource, "removing the source after it"},
    };
    for (const Case& c : cases) {
        CFailingFileSystem failing(c.step, c.nth);
        if (c.acrossDevices)
            failing.LinkAcrossDevices();
        const CArchiveResult result = Archive(source, archiveDir, failing);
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
    const CArchiveResult missing = Archive(source, archiveDir, real);
    EXPECT_EQ(missing.m_step, EArchiveStep::Link);
    EXPECT_EQ(ArchiveFailureReason(missing), "No such file or directory");
    fs::create_directory(archive);
    dir.Write("ARCHIVE/MSG1.PLX", "older");
    const CArchiveResult taken = Archive(source, archiveDir, real);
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
        CFailingFileSystem failing = Afresh(c.acrossDevices);
        failing.Before(EFsStep::Status, c.statusCall, [&] {
            if (c.replaced) {
                ReplaceSource();
            } else {
                std::ofstream(source, std::ios::binary | std::ios::app) << "more";
            }
        });
        const CArchiveResult result = Archive(source, archiveDir, failing);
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
    const CArchiveResult hard = Archive(source, archiveDir, real);
    EXPECT_EQ(hard.m_outcome, EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(StatOf(archived).st_nlink, 1U);

    fs::create_symlink(archived, source);
    const CArchiveResult symbolic = Archive(source, archiveDir, real);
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
    ASSERT_EQ(Archive(source, archiveDir, real).m_outcome, EArchiveOutcome::Moved);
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
    const CArchiveResult result = Archive(source, archiveDir, across);

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result.m_outcome, EArchiveOutcome::Failed);
    EXPECT_EQ(result.m_step, EArchiveStep::WriteCopy);
    EXPECT_EQ(result.m_nError, EFBIG);
    ExpectUnmoved();
}

namespace {

// The first hidden temporary copy in directory; empty when there is none.
fs::path TemporaryCopyIn(const fs::path& directory) {
    for (const auto& item : fs::directory_iterator(directory))
        if (item.path().filename().string().starts_with(".qv"))
            return item.path();
    return {};
}

// How another user's attempt to read the copy went.
enum class EOtherReader { CopyUnreadable, CopyRead, NothingReachable, NoCopy };

// Reads, as user and group 65534 in a child process, first a file anyone
// may read beside the copy (so that the directories are known to let that
// user through), then the copy itself.
EOtherReader ReadAsAnotherUser(const fs::path& directory) {
    const fs::path copy = TemporaryCopyIn(directory);
    if (copy.empty())
        return EOtherReader::NoCopy;
    const fs::path open = directory / "open.txt";
    std::ofstream(open) << "anyone";
    fs::permissions(open, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(3);
        if (::open(open.c_str(), O_RDONLY) < 0)
            ::_exit(2);
        ::_exit(::open(copy.c_str(), O_RDONLY) < 0 && errno == EACCES ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::remove(open);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return EOtherReader::NothingReachable;
    return WEXITSTATUS(status) == 0 ? EOtherReader::CopyUnreadable : EOtherReader::CopyRead;
}

} // namespace

// Another user who watches the archive sees the copy of a private message
// appear, and tries to read it while it is written: across file systems,
// simulated in the temporary directory and real on a second file system.
TEST_F(ArchiveFixture, AnotherUserCannotReadTheCopyWhileItIsWritten) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to read the copy as another user (65534)";
    const COtherFileSystemDir other;
    struct Case {
        bool secondFileSystem; // else links are refused as across devices
        const char* what;
    };
    for (const Case& c : {Case{false, "simulated"}, Case{true, "second file system"}}) {
        if (c.secondFileSystem && other.Path().empty()) {
            std::cout << "skipped the second file system: /dev/shm is missing or on the "
                         "temporary directory's file system\n";
            continue;
        }
        const fs::path into = c.secondFileSystem ? other.Path() : archive;
        fs::remove(into / "MSG1.PLX");
        dir.Write("basket.in/MSG1.PLX", bytes);
        MakePrivateAndOld(source);
        for (const fs::path& open : {dir.Path(), into})
            fs::permissions(open, fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::others_exec | fs::perms::others_read);
        CFailingFileSystem failing;
        if (!c.secondFileSystem)
            failing.LinkAcrossDevices();
        EOtherReader read = EOtherReader::NoCopy;
        failing.Before(EFsStep::Write, 2, [&] { read = ReadAsAnotherUser(into); });
        ASSERT_EQ(Archive(source, into.string(), failing).m_outcome, EArchiveOutcome::Moved)
            << c.what;
        EXPECT_EQ(read, EOtherReader::CopyUnreadable) << c.what;
        EXPECT_EQ(ReadAll(into / "MSG1.PLX"), bytes) << c.what;
        EXPECT_EQ(StatOf(into / "MSG1.PLX").st_mode & 07777, 0600U) << c.what;
    }
}

// The archive path is a symbolic link that another program turns to a
// second directory, which holds an earlier archived message of the same
// name, in the middle of a move. The move works in the directory it opened:
// the earlier message is never touched, and a take-back (the source changed
// meanwhile) removes only the name the move made.
TEST_F(ArchiveFixture, AnArchiveLinkTurnedElsewhereMidwayTouchesNothingThere) {
    const fs::path first = dir.Path() / "FIRST";
    const fs::path second = dir.Path() / "SECOND";
    const fs::path link = dir.Path() / "ARCHIVE-LINK";
    struct Case {
        bool acrossDevices;
        int statusCall;     // the turn comes before this Status call
        bool replaceSource; // the source is replaced then too
        bool moved;
        const char* what;
    };
    const Case cases[] = {
        {false, 3, false, true, "link: looking at the archived name"},
        {false, 4, true, false, "link: source replaced before its removal"},
        {true, 3, true, false, "copy: source replaced before its removal"},
    };
    for (const Case& c : cases) {
        fs::remove_all(first);
        fs::remove_all(second);
        fs::remove(link);
        fs::create_directory(first);
        dir.Write("SECOND/MSG1.PLX", "earlier");
        fs::create_directory_symlink(first, link);
        CFailingFileSystem failing = Afresh(c.acrossDevices);
        failing.Before(EFsStep::Status, c.statusCall, [&] {
            fs::remove(link);
            fs::create_directory_symlink(second, link);
            if (c.replaceSource)
                ReplaceSource();
        });
        const CArchiveResult result = Archive(source, link.string(), failing);
        EXPECT_EQ(ReadAll(second / "MSG1.PLX"), "earlier") << c.what;
        EXPECT_EQ(Names(second), std::vector<std::string>{"MSG1.PLX"}) << c.what;
        if (c.moved) {
            EXPECT_EQ(result.m_outcome, EArchiveOutcome::Moved) << c.what;
            EXPECT_EQ(ReadAll(first / "MSG1.PLX"), bytes) << c.what;
            EXPECT_FALSE(fs::exists(source)) << c.what;
        } else {
            EXPECT_EQ(result.m_step, EArchiveStep::SourceChanged) << c.what;
            EXPECT_EQ(ReadAll(source), "newer") << c.what;
            EXPECT_TRUE(Names(first).empty()) << c.what;
        }
    }
}

// The take-back after a changed source leaves a name that is no longer the
// file the move made: another program put its own file there meanwhile.
TEST_F(ArchiveFixture, TheTakeBackLeavesAnotherProgramsFileUnderTheName) {
    CFailingFileSystem failing;
    failing.Before(EFsStep::Status, 4, [&] {
        ReplaceSource();
        fs::remove(archive / "MSG1.PLX");
        dir.Write("ARCHIVE/MSG1.PLX", "another program's");
    });
    const CArchiveResult result = Archive(source, archiveDir, failing);
    EXPECT_EQ(result.m_step, EArchiveStep::SourceChanged);
    EXPECT_EQ(ReadAll(source), "newer");
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), "another program's");
}
