// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteOrderSort.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t PREFIX_BYTES = sizeof(std::uint64_t);

// The first eight bytes, the first the highest; a shorter name is filled
// with zeros, which order before every byte a longer name goes on with.
std::uint64_t Prefix(const std::string& name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < PREFIX_BYTES; ++i)
        prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
    return prefix;
}

struct CPrefixed {
    std::uint64_t m_nPrefix;
    std::string* m_pName;
};

} // namespace

void SortInByteOrder(std::vector<std::string>& names) {
    std::vector<CPrefixed> prefixed;
    prefixed.reserve(names.size());
    for (auto& name : names)
        prefixed.push_back({Prefix(name), &name});
    std::sort(prefixed.begin(), prefixed.end(), [](const CPrefixed& a, const CPrefixed& b) {
        return a.m_nPrefix != b.m_nPrefix ? a.m_nPrefix < b.m_nPrefix : *a.m_pName < *b.m_pName;
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const auto& entry : prefixed)
        sorted.push_back(std::move(*entry.m_pName));
    names = std::move(sorted);
}
