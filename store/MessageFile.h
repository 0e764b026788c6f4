#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An open message file, read into memory with one or two large reads and
// parsed from there: the readers ask it for bytes and never make a system
// call per field. Reads never go past the end of the file: a read that would
// throws CMessageFileError naming the file and what was cut.
class CMessageFile {
public:
    // Opens the file for reading and reads its start. Throws
    // CMessageFileError when it cannot be opened or read.
    explicit CMessageFile(std::string path);

    [[nodiscard]] const std::string& Path() const { return m_strPath; }

    // Total size of the file in bytes.
    [[nodiscard]] std::uint64_t Size() const { return m_nSize; }
    // Bytes between the current position and the end of the file.
    [[nodiscard]] std::uint64_t Remaining() const { return m_nSize - m_nPos; }
    [[nodiscard]] std::uint64_t Position() const { return m_nPos; }

    // Positions from the start of the file, or relative to the current
    // position. A position beyond the end of the file throws.
    void SeekToBegin(std::uint64_t offset, const char* what);
    void SeekForward(std::uint64_t count, const char* what);

    // Copies count bytes from the current position and moves past them.
    // `what` names the field for the error text when the file is too short.
    void Read(void* into, std::size_t count, const char* what);
    [[nodiscard]] std::uint8_t ReadByte(const char* what);
    [[nodiscard]] std::uint16_t ReadWord(const char* what);
    [[nodiscard]] std::uint32_t ReadLong(const char* what);

private:
    void EnsureLoaded(std::uint64_t end, const char* what);

    std::string m_strPath;
    std::vector<char> m_buffer; // bytes 0 .. m_buffer.size() of the file
    std::uint64_t m_nSize = 0;
    std::uint64_t m_nPos = 0;
    int m_fd = -1;

public:
    CMessageFile(const CMessageFile&) = delete;
    CMessageFile& operator=(const CMessageFile&) = delete;
    ~CMessageFile();
};
