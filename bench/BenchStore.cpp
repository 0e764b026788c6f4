// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchStore.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr const char* PARTIAL_MARK = ".quorvine-bench-partial";
constexpr const char* COMPLETE_MARK = ".quorvine-bench-complete";
constexpr const char* MATCHES_KEY = "search matches ";

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

void WriteWhole(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

} // namespace

CBenchStore CBenchStore::Prepare(const fs::path& dir, const CBenchStoreShape& shape) {
    shape.Validate();
    CBenchStore store(dir, shape);
    const std::string wanted = shape.Describe() + "\n";

    std::error_code error;
    if (fs::exists(dir / COMPLETE_MARK, error)) {
        const std::string mark = ReadWhole(dir / COMPLETE_MARK);
        if (mark.compare(0, wanted.size(), wanted) != 0)
            throw std::runtime_error(dir.string() + " holds a bench store of another shape: " +
                                     mark.substr(0, mark.find('\n')));
        const std::size_t at = mark.find(MATCHES_KEY, wanted.size());
        if (at == std::string::npos)
            throw std::runtime_error(dir.string() + ": the completion mark is damaged");
        store.m_nSearchMatches = std::stoi(mark.substr(at + std::string(MATCHES_KEY).size()));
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
    while (generator.Next(generated)) {
        storewriter::WriteMessageFile(m_dir / generated.relativePath, generated.message);
        matches += generated.matchesSearch ? 1 : 0;
    }
    storewriter::WriteMessageFile(ViewerSmallPath(),
                                  CStoreGenerator::LargeMessage(m_shape.viewerSmall));
    storewriter::WriteMessageFile(ViewerLargePath(),
                                  CStoreGenerator::LargeMessage(m_shape.viewerLarge));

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
        fs::copy(m_dir / part, dir / part,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    CBenchStore copy(dir, m_shape);
    copy.m_nSearchMatches = m_nSearchMatches;
    return copy;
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
