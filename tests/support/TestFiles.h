// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "MessageHeader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Helpers for the tests: a temporary directory per test and message file
// bytes made by hand, field by field.

// A fresh directory, removed with everything in it when the object goes.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    // Writes bytes to a file under the directory (parents created); returns
    // its full path.
    std::string Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// What a scan would see of the file at path now (a symbolic link
// followed); nothing seen when there is no such file.
[[nodiscard]] CSeenFile SeenNow(const std::string& path);

// Little-endian file fields appended one by one.
class CBytes {
public:
    CBytes& Byte(std::uint8_t value);
    CBytes& Word(std::uint16_t value);
    CBytes& Long(std::uint32_t value);
    CBytes& Zeros(std::size_t count);
    // A counted text: its length byte, then its bytes.
    CBytes& Text(std::string_view text);
    CBytes& Raw(std::string_view bytes);
    // An address entry: name, address, a long.
    CBytes& Address(std::string_view name, std::string_view address, std::uint32_t extra = 0);

    [[nodiscard]] const std::string& Str() const { return m_data; }
    [[nodiscard]] std::size_t Size() const { return m_data.size(); }

private:
    std::string m_data;
};

// A whole message file: seven bytes, the three blocks each after its length
// word (the true length unless one is given), then the contents.
[[nodiscard]] std::string MessageFileBytes(const CBytes& header, const CBytes& details,
                                           std::string_view contents = {},
                                           std::string_view leading = {});

// The 74-byte example file: "Hi" from Ann, 14:30 on 15 August 1995, one part
// of type 0 holding "Hello", no optional group in either block.
[[nodiscard]] std::string ExampleMessageBytes();

// The example's header block (its five fields, 20 bytes), for variants that
// add groups to it.
[[nodiscard]] CBytes ExampleHeaderBlock();
// The example's details fields before the part count (22 bytes), for variants
// that append their own parts and groups.
[[nodiscard]] CBytes ExampleDetailsFields();
// A part descriptor with empty texts.
CBytes& AppendPart(CBytes& block, std::uint8_t type, std::uint32_t length);

// Bytes of a message text at an offset in it.
struct CTextBytes {
    std::uint64_t m_nOffset;
    std::string m_strBytes;
};

// Writes the example message with a text of `length` bytes as dir/name, the
// bytes given written at their offsets in the text and the rest a hole the
// file system does not store: a huge text that costs no disk. Returns the
// path, or an empty string when the file system keeps no such holes (or
// cannot make the file), so that the test skips rather than fill a disk.
[[nodiscard]] std::string WriteSparseMessage(const CTempDir& dir, const std::string& name,
                                             std::uint64_t length,
                                             const std::vector<CTextBytes>& bytes);

// The header fields the orderings and the fill look at.
struct CHeaderFields {
    std::string from{};
    std::vector<std::string> recipients{};
    std::uint8_t yearByte = 25; // 1995
    std::uint8_t month = 8;
    std::uint8_t day = 15;
    std::string subject{};
};

// A header read by the header reader from a file made of the fields.
[[nodiscard]] std::unique_ptr<CMessageHeader> MakeHeader(const CHeaderFields& fields);
// Appends the entry of such a header, with path, to entries.
CMessageEntry& AddEntry(CEntryList& entries, const CHeaderFields& fields,
                        std::string_view path = {});
