#include "FailingFileSystem.h"
#include "PosixFileSystem.h"
#include "SafeArchive.h"
#include "TestFiles.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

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
    ASSERT_EQ(ArchiveMessageFile(source, archiveDir, real), EArchiveOutcome::Moved);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
}

TEST_F(ArchiveFixture, ADirectoryWithoutItsSeparatorIsJoinedWithOne) {
    ASSERT_EQ(ArchiveMessageFile(source, archive.string(), real), EArchiveOutcome::Moved);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), bytes);
    EXPECT_FALSE(fs::exists(dir.Path() / "ARCHIVEMSG1.PLX"));
}

TEST_F(ArchiveFixture, AFileAlreadyInTheArchiveIsLeftAsItIs) {
    const std::string archived = dir.Write("ARCHIVE/MSG2.PLX", "archived");
    // The same file, however the directory is spelled.
    const std::string spelled = (dir.Path() / "basket.in" / ".." / "ARCHIVE").string();
    ASSERT_EQ(ArchiveMessageFile(archived, spelled, real), EArchiveOutcome::AlreadyInArchive);
    EXPECT_EQ(ReadAll(archived), "archived");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG2.PLX"});
}

TEST_F(ArchiveFixture, ANameClashKeepsBothFiles) {
    dir.Write("ARCHIVE/MSG1.PLX", "older");
    EXPECT_EQ(ArchiveMessageFile(source, archiveDir, real), EArchiveOutcome::Failed);
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_EQ(ReadAll(archive / "MSG1.PLX"), "older");
    EXPECT_EQ(Names(archive), std::vector<std::string>{"MSG1.PLX"});
}

TEST_F(ArchiveFixture, AMissingArchiveDirectoryMovesNothing) {
    fs::remove(archive);
    EXPECT_EQ(ArchiveMessageFile(source, archiveDir, real), EArchiveOutcome::Failed);
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(ArchiveFixture, AMissingSourceFails) {
    fs::remove(source);
    EXPECT_EQ(ArchiveMessageFile(source, archiveDir, real), EArchiveOutcome::Failed);
    EXPECT_TRUE(Names(archive).empty());
}

// Every step of the move failing in turn: the message stays whole where it
// lay and no copy, whole or partial, is left in the archive.
TEST_F(ArchiveFixture, AFailureAtAnyStepLeavesTheMessageWhereItLay) {
    struct Case {
        EFsStep step;
        int nth;
        const char* what;
    };
    const Case cases[] = {
        {EFsStep::Identity, 1, "finding the source"},
        {EFsStep::OpenRead, 1, "opening the source"},
        {EFsStep::CreateNew, 1, "creating the copy"},
        {EFsStep::Read, 2, "reading the source part-way"},
        {EFsStep::Write, 3, "writing the copy part-way"},
        {EFsStep::Sync, 1, "flushing the copy"},
        {EFsStep::Close, 1, "closing the copy"},
        {EFsStep::Close, 3, "closing the archive directory"},
        {EFsStep::LinkNoReplace, 1, "naming the copy"},
        {EFsStep::OpenDirectory, 1, "opening the archive directory"},
        {EFsStep::Sync, 2, "flushing the archive directory"},
        {EFsStep::Remove, 2, "removing the source after the copy"},
    };
    for (const Case& c : cases) {
        CFailingFileSystem failing(c.step, c.nth);
        EXPECT_EQ(ArchiveMessageFile(source, archiveDir, failing), EArchiveOutcome::Failed)
            << c.what;
        EXPECT_EQ(ReadAll(source), bytes) << c.what;
        EXPECT_EQ(Names(archive), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(ArchiveFixture, AWriteStoppedByTheFileSizeLimitLeavesNoPartialCopy) {
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 100 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    const EArchiveOutcome outcome = ArchiveMessageFile(source, archiveDir, real);

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(outcome, EArchiveOutcome::Failed);
    ExpectUnmoved();
}
