// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// Where a message file lies: an open directory (-1 for none) and where the
// file's name in it starts in its path.
struct CFilePlace {
    int m_nDirectory = -1;
    std::size_t m_nNameOffset = 0;
};

// An open message file, read into memory with one or two large reads and
// parsed from there: the readers ask it for bytes and never make a system
// call per field. Reads never go past the end of the file: a read that would
// throws CMessageFileError naming the file and what was cut.
//
// The first read takes the first INITIAL_READ bytes, enough for the header
// block of nearly every message; a block known to run past them is loaded
// whole with a second read, and any other field beyond them loads more, in
// steps that at least double what is held. A large content is read straight
// into its own buffer. The file's status is asked of the system only when
// it is wanted, and at most once: most scans need none, since a short first
// read tells the size of a small file and the listing tells which file it
// is.
class CMessageFile {
public:
    static constexpr std::size_t INITIAL_READ = 4096;

    // Opens the file for reading and reads its start; given a place, it is
    // opened by its name in that directory, which spares the system the walk
    // along the path. The start is read into firstRead when given (it must
    // outlive the file), as many bytes as it holds, else INITIAL_READ bytes
    // into the file's own. Throws CMessageFileError when it cannot be opened
    // or read.
    explicit CMessageFile(std::string path, CFilePlace place = {}, std::span<char> firstRead = {});

    [[nodiscard]] const std::string& Path() const { return m_strPath; }

    // Total size of the file in bytes. Throws CMessageFileError when the
    // system cannot tell it.
    [[nodiscard]] std::uint64_t Size() const { return m_bSizeKnown ? m_nSize : AskSize(); }
    // The open file as the system tells it when first asked (device, inode,
    // size, time, mode). Throws CMessageFileError when it cannot tell.
    [[nodiscard]] const CFileStatus& Status() const;
    // Bytes between the current position and the end of the file.
    [[nodiscard]] std::uint64_t Remaining() const { return Size() - m_nPos; }
    // Bytes between the current position and the end of those held: never
    // more than Remaining(), and known without asking the system.
    [[nodiscard]] std::uint64_t HeldRemaining() const {
        return m_nPos < m_nLoaded ? m_nLoaded - m_nPos : 0;
    }
    [[nodiscard]] std::uint64_t Position() const { return m_nPos; }

    // Positions from the start of the file, or relative to the current
    // position. A position beyond the end of the file throws.
    void SeekToBegin(std::uint64_t offset, const char* what);
    void SeekForward(std::uint64_t count, const char* what);

    // Loads the bytes up to offset end (or the end of the file) in one read
    // when they are not loaded yet: for a block whose length is known.
    void Preload(std::uint64_t end);

    // Copies count bytes from the current position and moves past them.
    // `what` names the field for the error text when the file is too short.
    void Read(void* into, std::size_t count, const char* what);
    // The same, but bytes past those held are read straight into `into`, so
    // that the file holds no more than before: for a long text read piece by
    // piece into one buffer.
    void ReadStraight(void* into, std::size_t count, const char* what);

    // Moves past count bytes and returns where they are held, loading them
    // first when needed, so that a small field is parsed in place. The bytes
    // stay valid until the next read of the file. Throws as Read does.
    [[nodiscard]] const char* Take(std::size_t count, const char* what) {
        if (!IsThere(count))
            ThrowCut(count, what);
        if (count == 0)
            return m_pData; // nothing to load: any held address serves
        const std::uint64_t end = m_nPos + count;
        if (end > m_nLoaded)
            LoadBeyond(end, what);
        const char* bytes = m_pData + m_nPos;
        m_nPos = end;
        return bytes;
    }
    // Numbers, low byte first, read in place.
    [[nodiscard]] std::uint8_t ReadByte(const char* what) {
        return static_cast<std::uint8_t>(*Take(1, what));
    }
    [[nodiscard]] std::uint16_t ReadWord(const char* what) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(Take(2, what));
        return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    }
    [[nodiscard]] std::uint32_t ReadLong(const char* what) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(Take(4, what));
        return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
               static_cast<std::uint32_t>(bytes[2]) << 16 |
               static_cast<std::uint32_t>(bytes[3]) << 24;
    }

    // Reads a content of length bytes, or its first `most` bytes when it is
    // longer, into a new buffer that ends in a zero byte, and moves past the
    // whole content. Nothing is allocated when the file holds fewer than
    // length bytes; a buffer the memory cannot give throws CMessageFileError
    // too.
    [[nodiscard]] std::unique_ptr<char[]> ReadContent(std::uint32_t length, const char* what,
                                                      std::uint32_t most = UINT32_MAX);

private:
    // Whether count bytes follow the position.
    [[nodiscard]] bool IsThere(std::uint64_t count) const {
        return count <= HeldRemaining() || count <= Remaining();
    }
    // Loads at least up to offset end, which lies past the loaded bytes.
    void LoadBeyond(std::uint64_t end, const char* what);
    // Loads the bytes from m_nLoaded up to end, moving them to the heap.
    void LoadUpTo(std::uint64_t end);
    // Reads count bytes at offset from the disk; returns how many arrived,
    // fewer only at the end of the file.
    std::size_t ReadFromDisk(char* into, std::uint64_t offset, std::size_t count);
    [[noreturn]] void ThrowCut(std::uint64_t count, const char* what) const;
    std::uint64_t AskSize() const;

    std::string m_strPath;
    // Bytes 0 .. m_nLoaded of the file: in m_first while they fit, else in
    // m_pMore.
    char* m_pData = nullptr;
    std::size_t m_nLoaded = 0;
    std::unique_ptr<char[]> m_pMore;
    mutable std::optional<CFileStatus> m_status;
    // As the system told it, less where a read came up short at the end.
    mutable std::uint64_t m_nSize = 0;
    mutable bool m_bSizeKnown = false;
    std::uint64_t m_nPos = 0;
    int m_fd = -1;
    char m_first[INITIAL_READ];

public:
    CMessageFile(const CMessageFile&) = delete;
    CMessageFile& operator=(const CMessageFile&) = delete;
    ~CMessageFile();
};
