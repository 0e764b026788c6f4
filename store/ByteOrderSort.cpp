// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteOrderSort.h"

#include <algorithm>
#include <cstdint>

namespace {

// Orders indexes rather than texts: each name is paired with a number made of its first bytes, the
// numbers are compared first, and the texts only on a tie. SortInByteOrder then moves the strings
// into the order that ByteOrderOf found.
constexpr std::size_t PREFIX_BYTES = sizeof(std::uint64_t);

// The first eight bytes, the first the highest; a shorter name is filled
// with zeros, which order before every byte a longer name goes on with.
std::uint64_t Prefix(std::string_view name) {
    // "ab" gives 0x6162000000000000. The unsigned cast keeps bytes from 0x80 up from being
    // sign-extended over the bytes before them.
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < PREFIX_BYTES; ++i)
        prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
    return prefix;
}

struct CPrefixed {
    std::uint64_t m_nPrefix;
    std::size_t m_nPlace;
};

} // namespace

std::vector<std::size_t> ByteOrderOf(const std::vector<std::string_view>& names) {
    std::vector<CPrefixed> prefixed;
    prefixed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        prefixed.push_back({Prefix(names[i]), i});
    std::sort(prefixed.begin(), prefixed.end(), [&names](const CPrefixed& a, const CPrefixed& b) {
        if (a.m_nPrefix != b.m_nPrefix)
            return a.m_nPrefix < b.m_nPrefix;
        // Equal numbers do not mean equal names: "a" and "a" followed by a zero byte share one.
        // Comparing places last gives std::sort, which is not stable, a fixed order for
        // duplicates.
        const int order = names[a.m_nPlace].compare(names[b.m_nPlace]);
        return order != 0 ? order < 0 : a.m_nPlace < b.m_nPlace;
    });
    std::vector<std::size_t> places;
    places.reserve(prefixed.size());
    for (const CPrefixed& entry : prefixed)
        places.push_back(entry.m_nPlace);
    return places;
}

void SortInByteOrder(std::vector<std::string>& names) {
    const std::vector<std::size_t> places =
        ByteOrderOf(std::vector<std::string_view>(names.begin(), names.end()));
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    // Each place occurs once, so no string is moved from twice.
    for (const std::size_t place : places)
        sorted.push_back(std::move(names[place]));
    names = std::move(sorted);
}
