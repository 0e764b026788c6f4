// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AddressEntry.h"
#include "MessageFile.h"
#include "MessageStamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// ReadCountedText: one counted text (a length byte n, then n bytes) from the
// file's current position. Adds n + 1 to blockRead. A zero byte inside the
// text ends the returned string there. Throws CMessageFileError when the
// file ends inside the text.
[[nodiscard]] std::string ReadCountedText(CMessageFile& file, std::uint16_t& blockRead,
                                          const char* what);
// The same text as a view of the file's bytes, valid until its next read.
[[nodiscard]] std::string_view ReadCountedTextView(CMessageFile& file, std::uint16_t& blockRead,
                                                   const char* what);

// How many address entries the bytes the file holds after its position
// could hold at most, so that a damaged count reserves nothing large.
[[nodiscard]] std::uint64_t MostAddressEntries(const CMessageFile& file);

// The optional-group test of both blocks: a group is present while fewer
// bytes of the block have been read than the block is long.
[[nodiscard]] inline bool IsGroupPresent(std::uint16_t blockRead, std::uint16_t blockLength) {
    return blockRead < blockLength;
}

// Reads the fields of one block, adding each field's width to the record's
// block-read count (a 16-bit count, as the records keep it).
class CBlockReader {
public:
    CBlockReader(CMessageFile& file, std::uint16_t& blockRead)
        : m_file(file), m_nBlockRead(blockRead) {}

    [[nodiscard]] std::uint8_t Byte(const char* what) {
        Count(1);
        return m_file.ReadByte(what);
    }
    [[nodiscard]] std::uint16_t Word(const char* what) {
        Count(2);
        return m_file.ReadWord(what);
    }
    [[nodiscard]] std::uint32_t Long(const char* what) {
        Count(4);
        return m_file.ReadLong(what);
    }
    [[nodiscard]] CStamp Stamp(const char* what);
    [[nodiscard]] std::string Text(const char* what) {
        return ReadCountedText(m_file, m_nBlockRead, what);
    }
    // A text as a view, valid until the file's next read.
    [[nodiscard]] std::string_view TextView(const char* what) {
        return ReadCountedTextView(m_file, m_nBlockRead, what);
    }
    // A name, an address and a long.
    [[nodiscard]] std::unique_ptr<CAddressEntry> AddressEntry(const char* what);
    // count address entries, appended to list.
    void AddressList(unsigned count, std::vector<std::unique_ptr<CAddressEntry>>& list,
                     const char* what);

private:
    void Count(std::uint16_t width) {
        m_nBlockRead = static_cast<std::uint16_t>(m_nBlockRead + width);
    }

    CMessageFile& m_file;
    std::uint16_t& m_nBlockRead;
};
