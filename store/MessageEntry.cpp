// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageEntry.h"

#include <cstring>

std::string_view CMessageEntry::Text(std::size_t field) const {
    std::size_t offset = TEXT_COUNT;
    for (std::size_t i = 0; i < field; ++i)
        offset += m_pTexts[i];
    return {reinterpret_cast<const char*>(m_pTexts) + offset, m_pTexts[field]};
}

std::string_view CMessageEntry::DirectoryIn(const char* record) {
    std::uint32_t length = 0;
    std::memcpy(&length, record, sizeof length);
    return {record + sizeof length, length};
}

EFolderKind CMessageEntry::FolderKindIn(const char* record) {
    const std::string_view directory = DirectoryIn(record);
    return static_cast<EFolderKind>(directory.data()[directory.size()]);
}

std::string_view CMessageEntry::FolderNameIn(const char* record) {
    const std::string_view directory = DirectoryIn(record);
    const char* name = directory.data() + directory.size() + 1;
    std::uint32_t length = 0;
    std::memcpy(&length, name, sizeof length);
    return {name + sizeof length, length};
}

std::string CMessageEntry::Path() const {
    const std::string_view directory = Directory();
    const std::string_view name = FileName();
    std::string path;
    path.reserve(directory.size() + name.size());
    path.append(directory).append(name);
    return path;
}
