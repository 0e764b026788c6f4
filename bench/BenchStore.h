// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreGenerator.h"

#include <cstdint>
#include <filesystem>
#include <string>

// What a store takes: its files, their bytes, and the disk's blocks they
// and the directories occupy.
struct CStoreSize {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t diskBytes = 0;
};

// A generated mail store in a directory of its own:
//   DIR/FCABINET/basket.in, basket.out, cabinet/<eight folders>/
//   DIR/ARCHIVE/
//   DIR/VIEWER/ the three large messages for the viewer (not scanned)
// Generated once; later runs reuse it. A file written when generation
// starts names the shape and becomes the completion mark when it ends, so
// an interrupted generation is resumed, and a directory that holds anything
// else is never written into.
class CBenchStore {
public:
    // An earliest message date that lets every message of the store pass.
    static constexpr const char* EVERY_DATE = "1/1/70";

    // Generates the store in `dir` unless a complete one of this shape is
    // there. Throws std::runtime_error when `dir` holds a store of another
    // shape or files that are not a bench store, or when writing fails.
    [[nodiscard]] static CBenchStore Prepare(const std::filesystem::path& dir,
                                             const CBenchStoreShape& shape);

    // Directory settings as the scan takes them, each ending in '/'.
    [[nodiscard]] std::string FileCabinetDir() const;
    [[nodiscard]] std::string ArchiveDir() const;
    [[nodiscard]] std::string ViewerSmallPath() const;
    [[nodiscard]] std::string ViewerLargePath() const;
    [[nodiscard]] std::string ViewerOneLinePath() const;

    // A copy of the store's File Cabinet and archive in dir, which must be
    // empty and on the same file system: each file a hard link to the
    // store's, so that removing files from the copy leaves the store whole.
    [[nodiscard]] CBenchStore LinkedCopy(const std::filesystem::path& dir) const;
    [[nodiscard]] const std::filesystem::path& Dir() const { return m_dir; }
    // Dir without a trailing separator: outputs are named after it and
    // written beside it, in its parent, never in the store.
    [[nodiscard]] std::filesystem::path NamedDir() const {
        return m_dir.has_filename() ? m_dir : m_dir.parent_path();
    }
    // Walks the whole store directory. Throws std::runtime_error when a
    // file cannot be looked at.
    [[nodiscard]] CStoreSize MeasureSize() const;

    [[nodiscard]] const CBenchStoreShape& Shape() const { return m_shape; }
    // How many message texts hold the search word.
    [[nodiscard]] int SearchMatches() const { return m_nSearchMatches; }
    // Seconds spent generating in this run; 0 when the store was reused.
    [[nodiscard]] double GeneratedSeconds() const { return m_dGeneratedSeconds; }

private:
    // The viewer's message of one line, which stores made before it lack:
    // written when it is missing.
    void WriteViewerOneLine() const;

    CBenchStore(std::filesystem::path dir, CBenchStoreShape shape)
        : m_dir(std::move(dir)), m_shape(std::move(shape)) {}
    void Generate();

    std::filesystem::path m_dir;
    CBenchStoreShape m_shape;
    int m_nSearchMatches = 0;
    double m_dGeneratedSeconds = 0;
};
