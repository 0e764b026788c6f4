#include "BlockReader.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest address entry: two empty texts and a long.
constexpr std::size_t SMALLEST_ADDRESS_ENTRY = 6;

} // namespace

std::string ReadCountedText(CMessageFile& file, std::uint16_t& blockRead, const char* what) {
    const std::uint8_t length = file.ReadByte(what);
    blockRead = static_cast<std::uint16_t>(blockRead + length + 1);
    char text[256];
    file.Read(text, length, what);
    const void* zero = std::memchr(text, '\0', length);
    return std::string(text, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text)
                                  : std::size_t{length});
}

std::uint8_t CBlockReader::Byte(const char* what) {
    Count(1);
    return m_file.ReadByte(what);
}

std::uint16_t CBlockReader::Word(const char* what) {
    Count(2);
    return m_file.ReadWord(what);
}

std::uint32_t CBlockReader::Long(const char* what) {
    Count(4);
    return m_file.ReadLong(what);
}

CStamp CBlockReader::Stamp(const char* what) {
    CStamp stamp;
    Count(static_cast<std::uint16_t>(stamp.size()));
    m_file.Read(stamp.data(), stamp.size(), what);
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
    // Reserve no more than the file's remaining bytes could hold, so that a
    // damaged count allocates nothing large.
    list.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(count, m_file.Remaining() / SMALLEST_ADDRESS_ENTRY)));
    for (unsigned i = 0; i < count; ++i)
        list.push_back(AddressEntry(what));
}
