// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Makes a directory of generated messages once and reuses it in later runs. Prepare decides by two
// mark files: a completion mark means the store is taken as it stands, a partial mark that
// Generate runs again, and with neither the directory must be missing or empty. Both marks start
// with the shape's description, so a store of another shape is refused. Generate makes messages on
// its own thread while WriteBatch writes the batch before.
constexpr const char* PARTIAL_MARK = ".quorvine-bench-partial";
constexpr const char* COMPLETE_MARK = ".quorvine-bench-complete";
constexpr const char* MATCHES_KEY = "search matches ";
// Messages made at a time, then written while the next ones are made.
constexpr std::size_t BATCH = 4096;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

void WriteWhole(const fs::path& path, const std::string& text) {
    // The rename puts the whole text in place at once: a run stopped while writing leaves a .tmp
    // file, not a cut-off mark.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the check, since a full disk may show only when the buffer is flushed, and
        // the destructor would drop that error.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

// Writes every message of batch under dir on `threads` threads, each taking
// the next message; rethrows the first failure.
void WriteBatch(const fs::path& dir, const std::vector<CGeneratedMessage>& batch,
                unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    std::exception_ptr failure;
    std::vector<std::thread> writers;
    for (unsigned i = 0; i < threads; ++i) {
        writers.emplace_back([&] {
            try {
                for (std::size_t n = next++; n < batch.size(); n = next++)
                    storewriter::WriteMessageFile(dir / batch[n].relativePath, batch[n].message);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(guard);
                if (!failure)
                    failure = std::current_exception();
                // The other threads take no further message after a failure; those that already
                // hold one finish it.
                next = batch.size();
            }
        });
    }
    // Joined before the rethrow: the threads refer to locals of this function.
    for (std::thread& writer : writers)
        writer.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Half the hardware threads write: the machine stays usable while a large
// store is made.
unsigned WriterThreads() {
    // 6 hardware threads give 3 writers and 32 give 8; an unknown count is 0 and still gives one.
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
}

} // namespace

CBenchStore CBenchStore::Prepare(const fs::path& dir, const CBenchStoreShape& shape) {
    shape.Validate();
    CBenchStore store(dir, shape);
    // The line end keeps a description from matching a longer one that starts with it.
    const std::string wanted = shape.Describe() + "\n";

    std::error_code error;
    // Asked before the partial mark: a run stopped between writing this mark and removing the
    // other leaves both, and its store is whole.
    if (fs::exists(dir / COMPLETE_MARK, error)) {
        const std::string mark = ReadWhole(dir / COMPLETE_MARK);
        if (mark.compare(0, wanted.size(), wanted) != 0)
            throw std::runtime_error(dir.string() + " holds a bench store of another shape: " +
                                     mark.substr(0, mark.find('\n')));
        const std::size_t at = mark.find(MATCHES_KEY, wanted.size());
        if (at == std::string::npos)
            throw std::runtime_error(dir.string() + ": the completion mark is damaged");
        store.m_nSearchMatches = std::stoi(mark.substr(at + std::string(MATCHES_KEY).size()));
        store.WriteViewerOneLine();
        return store;
    }
    if (fs::exists(dir / PARTIAL_MARK, error)) {
        if (ReadWhole(dir / PARTIAL_MARK) != wanted)
            throw std::runtime_error(dir.string() +
                                     " holds an unfinished bench store of another shape");
    } else {
        if (fs::exists(dir, error) && !fs::is_empty(dir, error))
            throw std::runtime_error(dir.string() +
                                     " is not empty and holds no bench store: give a new or "
                                     "empty directory");
        fs::create_directories(dir);
        // Written before the first message, so that a later run knows the files it finds here as
        // an unfinished store.
        WriteWhole(dir / PARTIAL_MARK, wanted);
    }
    store.Generate();
    return store;
}

void CBenchStore::Generate() {
    const auto start = std::chrono::steady_clock::now();
    CStoreGenerator generator(m_shape);
    CGeneratedMessage generated;
    int matches = 0;
    // The messages are made in order on this thread, and each batch is
    // written by a pool while the next is made: the same files as written
    // one by one, sooner.
    std::vector<CGeneratedMessage> making;
    std::vector<CGeneratedMessage> writing;
    // Declared after the batches, so destroyed before them: if Next throws, the future's
    // destructor waits for the threads still reading the batch.
    std::future<void> written;
    for (;;) {
        making.clear();
        while (making.size() < BATCH && generator.Next(generated)) {
            matches += generated.matchesSearch ? 1 : 0;
            making.push_back(std::move(generated));
        }
        // Waits for the batch before and rethrows its failure; the swap below must not touch that
        // batch earlier. With 10000 messages the batches hold 4096, 4096 and 1808, and a fourth,
        // empty round waits for the last one.
        if (written.valid())
            written.get();
        if (making.empty())
            break;
        std::swap(making, writing);
        written = std::async(std::launch::async,
                             [this, &writing] { WriteBatch(m_dir, writing, WriterThreads()); });
    }
    storewriter::WriteMessageFile(ViewerSmallPath(),
                                  CStoreGenerator::LargeMessage(m_shape.viewerSmall));
    storewriter::WriteMessageFile(ViewerLargePath(),
                                  CStoreGenerator::LargeMessage(m_shape.viewerLarge));
    WriteViewerOneLine();

    // The completion mark comes last: only a whole store is ever reused.
    WriteWhole(m_dir / COMPLETE_MARK,
               m_shape.Describe() + "\n" + MATCHES_KEY + std::to_string(matches) + "\n");
    fs::remove(m_dir / PARTIAL_MARK);
    m_nSearchMatches = matches;
    m_dGeneratedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CBenchStore CBenchStore::LinkedCopy(const fs::path& dir) const {
    for (const char* part : {"FCABINET", "ARCHIVE"}) {
        // Directories are made anew and files linked. A link shares its content with the store's
        // file, so writing into it would change the store; removing it, or renaming another file
        // over it, does not.
        fs::copy(m_dir / part, dir / part,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    CBenchStore copy(dir, m_shape);
    copy.m_nSearchMatches = m_nSearchMatches;
    return copy;
}

CStoreSize CBenchStore::MeasureSize() const {
    CStoreSize size;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_dir)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0)
            throw std::runtime_error("cannot measure " + entry.path().string());
        size.files += S_ISREG(status.st_mode) ? 1 : 0;
        size.bytes += static_cast<std::uint64_t>(status.st_size);
        // st_blocks counts units of 512 bytes whatever the file system's block size: a 5000-byte
        // file in two 4 KiB blocks has 16 of them, 8192 bytes. Directories add to both byte sums
        // but not to the file count.
        size.diskBytes += static_cast<std::uint64_t>(status.st_blocks) * 512;
    }
    return size;
}

std::string CBenchStore::FileCabinetDir() const {
    return (m_dir / "FCABINET").string() + "/";
}

std::string CBenchStore::ArchiveDir() const {
    return (m_dir / "ARCHIVE").string() + "/";
}

std::string CBenchStore::ViewerSmallPath() const {
    return (m_dir / "VIEWER" / "1mib.plx").string();
}

std::string CBenchStore::ViewerLargePath() const {
    return (m_dir / "VIEWER" / "10mib.plx").string();
}

std::string CBenchStore::ViewerOneLinePath() const {
    return (m_dir / "VIEWER" / "10mib-one-line.plx").string();
}

void CBenchStore::WriteViewerOneLine() const {
    std::error_code error;
    if (!fs::exists(ViewerOneLinePath(), error))
        storewriter::WriteMessageFile(ViewerOneLinePath(),
                                      CStoreGenerator::OneLineMessage(m_shape.viewerLarge));
}
