// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryReorder.h"
#include "PageCache.h"
#include "ReadAhead.h"
#include "Scan.h"
#include "ScanThreads.h"
#include "StoreListing.h"
#include "StoreWriter.h"
#include "TestFiles.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// The threads of this process, as the system counts them.
int ThreadsRunning() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return -1;
}

// The same once the system has counted out threads just joined: a joined
// thread may still be counted for a moment while the kernel ends it. A thread
// still running is counted however long this waits.
int ThreadsRunningAfterJoins(int expected) {
    for (int i = 0; i < 1000 && ThreadsRunning() != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ThreadsRunning();
}

// Everything a scan gave: the entries, the report, every observer call and
// the search text it left, in order.
struct CScanRecord {
    std::vector<std::string> lines;
    std::vector<std::string> entries;
    std::vector<std::string> skipped;
    std::string search;

    friend bool operator==(const CScanRecord&, const CScanRecord&) = default;
};

class CLineObserver final : public IScanObserver {
public:
    explicit CLineObserver(std::vector<std::string>& lines) : m_lines(lines) {}
    void OnMessageFile(const std::string& path, const CStoreFolder& folder, EFileOutcome outcome,
                       const CMessageHeader* header, const std::string& reason) override {
        m_lines.push_back(path + " " + std::to_string(static_cast<int>(folder.m_kind)) +
                          folder.m_strName + " " + std::to_string(static_cast<int>(outcome)) + " " +
                          (header ? header->m_strSubject : "-") + " " + reason);
    }

private:
    std::vector<std::string>& m_lines;
};

// A store of many files of every kind: good ones, some dated before the
// earliest date, some without the search text, damaged ones, ones that claim
// more text than they hold and names that lead nowhere, in the archive, both
// baskets and three folders.
class ScanWorkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const struct {
            const char* folder;
            int files;
        } folders[] = {{"ARCHIVE", 60},
                       {"FCABINET/basket.in", 300},
                       {"FCABINET/basket.out", 40},
                       {"FCABINET/cabinet/Alpha", 90},
                       {"FCABINET/cabinet/beta", 3},
                       {"FCABINET/cabinet/Gamma", 120}};
        int n = 0;
        for (const auto& folder : folders) {
            for (int i = 0; i < folder.files; ++i, ++n)
                AddFile(m_dir.Path() / folder.folder, n);
            m_nFiles += folder.files;
        }
    }

    void AddFile(const fs::path& folder, int n) const {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.plx", n);
        const fs::path path = folder / name;
        if (n % 13 == 5) {
            fs::create_directories(folder);
            fs::create_symlink(m_dir.Path() / "nowhere", path);
            return;
        }
        const int year = n % 7 == 0 ? 1989 : 1995;
        const std::string body = n % 7 == 2 ? "nothing here" : "a Word in it";
        sw::Message message =
            sw::MakeMessage("S" + std::to_string(n), {"Ann", "70000,101"}, {"Bob", "71111,111"},
                            sw::Stamp::At(year, 8, 15, 14, 30), sw::Text::Raw(body));
        if (n % 7 == 1)
            message.damage.cutAt = 20;
        if (n % 7 == 3)
            message.parts.front().declaredLength = 5000;
        sw::WriteMessageFile(path, message);
    }

    [[nodiscard]] CScanSettings Settings(unsigned threads) const {
        CScanSettings settings;
        settings.m_strFileCabinetDir = (m_dir.Path() / "FCABINET").string();
        settings.m_strArchiveDir = (m_dir.Path() / "ARCHIVE").string();
        settings.m_bIncludeArchives = true;
        settings.m_strEarliestDate = "1/1/90";
        settings.m_strSearch = "word";
        settings.m_nThreads = threads;
        return settings;
    }

    // With the observer, the files are read in byte order; without it, as
    // the system lists them, and the results put in byte order after.
    // threadsUsed, when given, is told the threads the scan read with.
    [[nodiscard]] CScanRecord Scan(unsigned threads, bool observed = true,
                                   unsigned* threadsUsed = nullptr) const {
        CScanSettings settings = Settings(threads);
        CScanRecord record;
        CLineObserver observer(record.lines);
        CEntryList entries;
        CNoPump pump;
        const CScanReport report =
            ScanMailStore(settings, entries, pump, observed ? &observer : nullptr);
        for (const auto& entry : entries)
            record.entries.push_back(entry->Path()
                                         .append(" ")
                                         .append(entry->Subject())
                                         .append(" ")
                                         .append(entry->FolderName()));
        for (const auto& skipped : report.m_skipped)
            record.skipped.push_back(skipped.m_strPath + " " + skipped.m_strReason);
        record.search = report.m_strSearch;
        if (threadsUsed != nullptr)
            *threadsUsed = report.m_nThreads;
        return record;
    }

    CTempDir m_dir;
    int m_nFiles = 0;
};

TEST_F(ScanWorkersTest, GiveWhatOneThreadGivesInTheSameOrder) {
    const int threadsBefore = ThreadsRunning();
    const CScanRecord alone = Scan(1);
    ASSERT_EQ(alone.lines.size(), static_cast<std::size_t>(m_nFiles));
    ASSERT_FALSE(alone.entries.empty());
    ASSERT_FALSE(alone.skipped.empty());
    EXPECT_EQ(alone.search, "WORD");
    // 0: the scan's own choice, which starts on the calling thread alone and
    // grows the pool at the last folder, once enough files are listed (with
    // three hardware threads or more).
    for (const unsigned threads : {0u, 2u, 3u, 8u, 32u}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(Scan(threads) == alone);
        EXPECT_EQ(ThreadsRunningAfterJoins(threadsBefore), threadsBefore)
            << "a worker outlived the scan";
    }
}

TEST_F(ScanWorkersTest, WithoutAnObserverGiveTheSameResultsInTheSameOrder) {
    // A folder larger than a listing's piece and than the entries sorted on
    // the scan's own thread, written out of byte order: every tenth file of
    // every kind, the others good.
    constexpr int LARGE = static_cast<int>(CDirectoryReorder::SORTED_HERE + 1000);
    static_assert(LARGE > static_cast<int>(CStoreListing::PIECE_NAMES) * 2);
    const fs::path large = m_dir.Path() / "FCABINET/cabinet/Large";
    for (int i = 0; i < LARGE; ++i) {
        const int n = 1000 + (i * 7919) % LARGE;
        if (n % 10 == 0) {
            AddFile(large, n);
            continue;
        }
        sw::WriteMessageFile(large / (std::to_string(n) + ".plx"),
                             sw::MakeMessage("L" + std::to_string(n), {"Cy", "72222,222"},
                                             {"Bob", "71111,111"}, sw::Stamp::At(1996, 1, 2, 3, 4),
                                             sw::Text::Raw("the Word")));
    }
    CScanRecord observed = Scan(1);
    observed.lines.clear();
    ASSERT_GT(observed.entries.size(), CDirectoryReorder::SORTED_HERE);
    for (const unsigned threads : {1u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(Scan(threads, false) == observed);
    }
}

// Whether every message file of the store left the page cache, after the
// store is written out.
bool DropStoreFromCache(const fs::path& store) {
    if (const int fd = ::open(store.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        (void)::syncfs(fd);
        ::close(fd);
    }
    bool cold = true;
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
        // Links are the scan's to find out about.
        if (entry.is_regular_file() && !entry.is_symlink())
            cold = storewriter::DropCachedPages(entry.path()) && cold;
    }
    return cold;
}

TEST_F(ScanWorkersTest, AStoreReadFromTheDiskGivesWhatOneInTheCacheGives) {
    // Enough files for the reads from the disk to be noticed and the files
    // after read ahead, over more than one chunk.
    for (int i = 0; i < static_cast<int>(2 * CReadAhead::CHUNK) + 500; ++i)
        AddFile(m_dir.Path() / "FCABINET/cabinet/Large", 2000 + i);
    for (const bool observed : {true, false}) {
        SCOPED_TRACE(observed);
        const CScanRecord warm = Scan(0, observed);
        if (!DropStoreFromCache(m_dir.Path()))
            GTEST_SKIP() << "the files' pages do not leave the page cache here";
        unsigned threads = 0;
        EXPECT_TRUE(Scan(0, observed, &threads) == warm);
        EXPECT_EQ(threads, SCAN_THREADS_WHILE_READS_BLOCK) << "the reads from the disk went unseen";
    }
}

TEST_F(ScanWorkersTest, TakesItsThreadsFromTheSettingsTheEnvironmentOrTheFilesListed) {
    const unsigned grown = ScanThreadsFor(static_cast<std::size_t>(m_nFiles), HardwareThreads());
    const struct {
        const char* variable; // null: not set
        unsigned setting;
        unsigned threads;
    } cases[] = {
        {nullptr, 0, grown}, {"3", 0, 3},        {"1", 0, 1},
        {"3", 2, 2},         {"junk", 0, grown}, {"0", 0, grown},
    };
    const std::string variable(SCAN_THREADS_VARIABLE);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "unset") + " " +
                     std::to_string(c.setting));
        if (c.variable)
            ::setenv(variable.c_str(), c.variable, 1);
        else
            ::unsetenv(variable.c_str());
        CScanSettings settings = Settings(c.setting);
        CEntryList entries;
        CNoPump pump;
        EXPECT_EQ(ScanMailStore(settings, entries, pump).m_nThreads, c.threads);
    }
    ::unsetenv(variable.c_str());
}

// Asks for a stop once the pump has run a given number of times.
class CStoppingPump final : public IPump {
public:
    explicit CStoppingPump(int runs) : m_nStopAt(runs) {}
    void PumpMessages() override { ++m_nRuns; }
    [[nodiscard]] bool StopRequested() const override { return m_nRuns >= m_nStopAt; }
    int m_nRuns = 0;

private:
    int m_nStopAt;
};

TEST_F(ScanWorkersTest, AStopAskedForEndsTheScanWithItsWorkersJoined) {
    const int threadsBefore = ThreadsRunning();
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        CScanSettings settings = Settings(threads);
        settings.m_strSearch.clear();
        CEntryList entries;
        CStoppingPump pump(50);
        const CScanReport report = ScanMailStore(settings, entries, pump);
        EXPECT_EQ(pump.m_nRuns, 50) << "the scan went on after the stop";
        EXPECT_LT(entries.size() + report.m_skipped.size(), 50u);
        EXPECT_EQ(ThreadsRunningAfterJoins(threadsBefore), threadsBefore);
    }
}

// Notes, in order, each run of the pump and each file told of, and whether
// the pump ran on the scan's own thread.
class CInterleaving final : public IPump, public IScanObserver {
public:
    void PumpMessages() override {
        m_events += 'P';
        m_bElsewhere |= std::this_thread::get_id() != m_thread;
    }
    void OnMessageFile(const std::string&, const CStoreFolder&, EFileOutcome, const CMessageHeader*,
                       const std::string&) override {
        m_events += 'F';
    }
    std::string m_events;
    bool m_bElsewhere = false;

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

TEST_F(ScanWorkersTest, ThePumpRunsOnTheCallingThreadWhileResultsArrive) {
    CScanSettings settings = Settings(2);
    CEntryList entries;
    CInterleaving events;
    (void)ScanMailStore(settings, entries, events, &events);
    const std::size_t firstFile = events.m_events.find('F');
    const std::size_t lastFile = events.m_events.rfind('F');
    ASSERT_NE(firstFile, std::string::npos);
    EXPECT_NE(events.m_events.find('P', firstFile), std::string::npos);
    EXPECT_LT(events.m_events.find('P', firstFile), lastFile);
    EXPECT_FALSE(events.m_bElsewhere);
}

} // namespace
