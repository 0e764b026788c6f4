// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageCache.h"
#include "ReadAhead.h"
#include "StoreListing.h"
#include "TestFiles.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CHUNK = CReadAhead::CHUNK;

// Waits up to ten seconds for `done`; the read-ahead works on a thread of
// its own and at the disk's pace.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A directory of small files, written out and dropped from the page cache.
class ReadAheadTest : public ::testing::Test {
protected:
    // Whether the files left the cache: on a file system that keeps its
    // files in memory alone (tmpfs) nothing can be read ahead.
    [[nodiscard]] bool WriteCold(std::size_t files) {
        m_directory.m_strPath = (m_dir.Path() / "folder").string();
        for (std::size_t i = 0; i < files; ++i) {
            const std::string name = std::to_string(100000 + i) + ".plx";
            (void)m_dir.Write(fs::path("folder") / name, std::string(3000, 'x'));
            m_directory.m_names.push_back(name);
        }
        if (const int fd = ::open(m_directory.m_strPath.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
            (void)::syncfs(fd);
            ::close(fd);
        }
        bool cold = true;
        for (const std::string& name : m_directory.m_names)
            cold = storewriter::DropCachedPages(File(name)) && cold;
        return cold;
    }

    [[nodiscard]] fs::path File(const std::string& name) const {
        return fs::path(m_directory.m_strPath) / name;
    }

    // Whether each of the files from `first` to before `end` is cached.
    [[nodiscard]] bool AllCached(std::size_t first, std::size_t end) const {
        for (std::size_t i = first; i < end; ++i) {
            if (!storewriter::FirstPageCached(File(m_directory.m_names[i])))
                return false;
        }
        return true;
    }

    [[nodiscard]] std::size_t CountCached(std::size_t first, std::size_t end) const {
        std::size_t cached = 0;
        for (std::size_t i = first; i < end; ++i)
            cached += storewriter::FirstPageCached(File(m_directory.m_names[i])) ? 1 : 0;
        return cached;
    }

    [[nodiscard]] bool NoneCached(std::size_t first, std::size_t end) const {
        for (std::size_t i = first; i < end; ++i) {
            if (storewriter::FirstPageCached(File(m_directory.m_names[i])))
                return false;
        }
        return true;
    }

    CTempDir m_dir;
    CStoreDirectory m_directory;
};

TEST_F(ReadAheadTest, BringsInTheFilesAheadOfTheReadersAndNoFurther) {
    if (!WriteCold(4 * CHUNK))
        GTEST_SKIP() << "the files' pages do not leave the page cache here";
    CReadAhead ahead(4096);
    ahead.Give(m_directory, 0);
    // Nothing handed yet: the first two chunks are read ahead.
    ASSERT_TRUE(Eventually([&] { return AllCached(0, 2 * CHUNK); }));
    // The next waits for the readers; given a moment, it stays on the disk.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(NoneCached(2 * CHUNK, 4 * CHUNK));
    ahead.Handed(CHUNK);
    EXPECT_TRUE(Eventually([&] { return AllCached(2 * CHUNK, 3 * CHUNK); }));
    EXPECT_TRUE(NoneCached(3 * CHUNK, 4 * CHUNK));
}

TEST_F(ReadAheadTest, NamesThatAreNoPlainFilesHoldNothingUp) {
    if (!WriteCold(2 * CHUNK))
        GTEST_SKIP() << "the files' pages do not leave the page cache here";
    // A pipe and a name that leads nowhere among the first chunk's names:
    // a pipe opened to read would wait for a writer.
    ASSERT_EQ(::mkfifo(File("pipe.plx").c_str(), 0600), 0);
    m_directory.m_names.insert(m_directory.m_names.begin() + 10, "pipe.plx");
    m_directory.m_names.insert(m_directory.m_names.begin() + 20, "gone.plx");
    for (const bool listedInodes : {false, true}) {
        SCOPED_TRACE(listedInodes);
        for (std::size_t i = 21; i < m_directory.m_names.size(); ++i)
            (void)storewriter::DropCachedPages(File(m_directory.m_names[i]));
        m_directory.m_inodes.clear();
        if (listedInodes) {
            // As a listing that knows its inodes gives them: 0 for a name
            // that is not a plain file.
            for (const std::string& name : m_directory.m_names) {
                struct stat status {};
                const bool plain =
                    ::lstat(File(name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
                m_directory.m_inodes.push_back(plain ? status.st_ino : 0);
            }
        }
        CReadAhead ahead(4096);
        ahead.Give(m_directory, 0);
        ahead.Handed(m_directory.m_names.size());
        const std::size_t end = m_directory.m_names.size();
        EXPECT_TRUE(Eventually([&] { return AllCached(21, end); }))
            << CountCached(21, end) << " of " << end - 21 << " files read ahead";
    }
}

} // namespace
