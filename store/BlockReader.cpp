// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The smallest address entry: two empty texts and a long.
constexpr std::size_t SMALLEST_ADDRESS_ENTRY = 6;

} // namespace

std::string_view ReadCountedTextView(CMessageFile& file, std::uint16_t& blockRead,
                                     const char* what) {
    const std::uint8_t length = file.ReadByte(what);
    blockRead = static_cast<std::uint16_t>(blockRead + length + 1);
    const std::string_view text(file.Take(length, what), length);
    return text.substr(0, text.find('\0'));
}

std::string ReadCountedText(CMessageFile& file, std::uint16_t& blockRead, const char* what) {
    return std::string(ReadCountedTextView(file, blockRead, what));
}

std::uint64_t MostAddressEntries(const CMessageFile& file) {
    return file.HeldRemaining() / SMALLEST_ADDRESS_ENTRY;
}

CStamp CBlockReader::Stamp(const char* what) {
    CStamp stamp;
    Count(static_cast<std::uint16_t>(stamp.size()));
    std::memcpy(stamp.data(), m_file.Take(stamp.size(), what), stamp.size());
    return stamp;
}

std::unique_ptr<CAddressEntry> CBlockReader::AddressEntry(const char* what) {
    auto entry = std::make_unique<CAddressEntry>();
    entry->m_strName = Text(what);
    entry->m_strAddress = Text(what);
    entry->m_dwExtra = Long(what);
    return entry;
}

void CBlockReader::AddressList(unsigned count, std::vector<std::unique_ptr<CAddressEntry>>& list,
                               const char* what) {
    // Reserve no more than the bytes held after the position could hold, so
    // that a damaged count allocates nothing large. The block is held whole
    // when it is parsed, so only a list running past it grows as it is read.
    list.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(count, MostAddressEntries(m_file))));
    for (unsigned i = 0; i < count; ++i)
        list.push_back(AddressEntry(what));
}
