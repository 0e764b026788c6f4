#include "BackgroundWriter.h"
#include "MessageWriter.h"
#include "ScanQueue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(ScanQueueTest, HandsOnTheKeptAndSkippedFilesInScanOrder) {
    CScanQueue queue;
    constexpr int kFiles = 2500;
    std::thread scan([&queue] {
        for (int i = 0; i < kFiles; ++i) {
            const auto outcome = i % 100 == 7   ? CFileOutcome::Skipped
                                 : i % 100 == 8 ? CFileOutcome::FilteredByDate
                                                : CFileOutcome::Kept;
            queue.OnMessageFile(std::to_string(i), outcome, nullptr,
                                outcome == CFileOutcome::Kept ? "" : "why");
        }
        queue.Close();
    });
    std::vector<CQueuedFile> taken;
    std::vector<std::size_t> sizes;
    for (auto files = queue.Take(1024); !files.empty(); files = queue.Take(1024)) {
        sizes.push_back(files.size());
        taken.insert(taken.end(), files.begin(), files.end());
    }
    scan.join();
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1024, 1024, 2500 - 25 - 2048}));
    int expected = 0;
    for (const CQueuedFile& file : taken) {
        if (expected % 100 == 8)
            ++expected; // left out by the date: not handed on
        EXPECT_EQ(file.path, std::to_string(expected));
        EXPECT_EQ(file.skipped, expected % 100 == 7);
        EXPECT_EQ(file.reason, file.skipped ? "why" : "");
        ++expected;
    }
    EXPECT_EQ(expected, kFiles);
}

TEST(BackgroundWriterTest, AWriteThatFailsIsReported) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        CBackgroundWriter writer(fd, "/dev/full");
        writer.Give({"some bytes"});
        try {
            writer.Drain();
            ADD_FAILURE() << "the write went through";
        } catch (const CExportError& error) {
            EXPECT_STREQ(error.what(), "cannot write /dev/full: No space left on device");
        }
        EXPECT_THROW(writer.Give({"more"}), CExportError);
    }
    ::close(fd);
}

} // namespace
