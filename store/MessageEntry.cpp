// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageEntry.h"

#include <cstring>

namespace {

// Reads a number of seven bits a byte at bytes and moves past it.
std::uint64_t TakeNumber(const unsigned char*& bytes) {
    std::uint64_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
        const unsigned char byte = *bytes++;
        // The bytes AC 02 give 0x2C + (2 << 7) = 300. Nothing bounds the loop but a byte with its
        // top bit clear, so the record must hold a complete number.
        number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return number;
    }
}

} // namespace

std::string_view CMessageEntry::Text(std::size_t field) const {
    // The texts start after the length bytes: with lengths 5, 3, 0 and 8, field 3 starts at 4 + 5
    // + 3 + 0 = 12.
    std::size_t offset = TEXT_COUNT;
    for (std::size_t i = 0; i < field; ++i)
        offset += m_pTexts[i];
    return {reinterpret_cast<const char*>(m_pTexts) + offset, m_pTexts[field]};
}

std::string_view CMessageEntry::DirectoryIn(const char* record) {
    std::uint32_t length = 0;
    // Copied rather than read through a cast pointer, as the record need not be aligned for a
    // four-byte number.
    std::memcpy(&length, record, sizeof length);
    return {record + sizeof length, length};
}

EFolderKind CMessageEntry::FolderKindIn(const char* record) {
    const std::string_view directory = DirectoryIn(record);
    // The kind is the byte just past the path, outside the view, hence the access through data().
    return static_cast<EFolderKind>(directory.data()[directory.size()]);
}

std::string_view CMessageEntry::FolderNameIn(const char* record) {
    const std::string_view directory = DirectoryIn(record);
    const char* name = directory.data() + directory.size() + 1;
    std::uint32_t length = 0;
    std::memcpy(&length, name, sizeof length);
    return {name + sizeof length, length};
}

std::uint64_t CMessageEntry::DeviceIn(const char* record) {
    const std::string_view name = FolderNameIn(record);
    std::uint64_t device = 0;
    std::memcpy(&device, name.data() + name.size(), sizeof device);
    return device;
}

CFileId CMessageEntry::Identity() const {
    const unsigned char* at = m_pTexts + TEXT_COUNT;
    for (std::size_t i = 0; i < TEXT_COUNT; ++i)
        at += m_pTexts[i];
    const std::uint64_t inode = TakeNumber(at);
    // An inode of 0 stands for no identity, so no device is looked for.
    if (inode == 0)
        return {};
    // TakeNumber has moved past the inode, so the entry's own device, if flagged, is next; the
    // inode must be read first.
    const std::uint64_t device =
        (m_nFlags & OWN_DEVICE) != 0 ? TakeNumber(at) : DeviceIn(m_pDirectory);
    return {device, inode};
}

std::string CMessageEntry::Path() const {
    const std::string_view directory = Directory();
    const std::string_view name = FileName();
    std::string path;
    path.reserve(directory.size() + name.size());
    path.append(directory).append(name);
    return path;
}
