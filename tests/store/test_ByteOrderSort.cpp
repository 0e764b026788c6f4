// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteOrderSort.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Bytes compare as unsigned values and a shorter name goes before the longer ones it begins.
// "abcdefgz" and "abcdefg\xFF" differ in the eighth byte, 0x7A against 0xFF; as signed chars 0xFF
// would be -1 and go first. "ab" and "ab\0" look alike if short names are filled up with zeros, so
// there the length has to decide.
TEST(ByteOrderSortTest, OrdersNamesByteByByte) {
    const struct {
        const char* name;
        Names given;
        Names sorted;
    } cases[] = {
        {"none", {}, {}},
        {"one", {"a.plx"}, {"a.plx"}},
        {"capitals before small letters", {"a.plx", "Z.plx", "b.plx"}, {"Z.plx", "a.plx", "b.plx"}},
        {"names alike in their first eight bytes",
         {"00025729.plx", "00025729.PLX", "00025729.PLA", "00025729"},
         {"00025729", "00025729.PLA", "00025729.PLX", "00025729.plx"}},
        {"a name before the longer names it begins",
         {"abcdefghi", "abc", "abcdefgh", "ab", "abcdefgha"},
         {"ab", "abc", "abcdefgh", "abcdefgha", "abcdefghi"}},
        {"bytes above 0x7F after all others, in and past the first eight",
         {"\xE9t\xE9.plx", "zeta.plx", "abcdefg\xFF", "abcdefgz", "abcdefghz\xC0", "abcdefghz!"},
         {"abcdefghz!", "abcdefghz\xC0", "abcdefgz", "abcdefg\xFF", "zeta.plx", "\xE9t\xE9.plx"}},
        {"a zero byte orders before every other",
         {std::string("ab\x01", 3), std::string("ab\0", 3), "ab"},
         {"ab", std::string("ab\0", 3), std::string("ab\x01", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sorting works in place and the cases are const, so each run sorts a copy.
        Names names = c.given;
        SortInByteOrder(names);
        EXPECT_EQ(names, c.sorted);
    }
}

// A folder's worth of names, many of them alike in their first eight bytes,
// in the order std::string compares them.
TEST(ByteOrderSortTest, OrdersAFolderAsStringsCompare) {
    Names names;
    for (unsigned i = 0; i < 5000; ++i) {
        // Unsigned multiplication wraps without error, so the names look shuffled yet are the same
        // in every run.
        const unsigned scrambled = i * 2654435761U;
        std::string name = std::to_string(scrambled % 97);
        // Fills the number up to eight bytes with a, b or c. At most 97 * 3 = 291 beginnings serve
        // 5000 names, so later bytes must settle many comparisons. For i = 1 the name is
        // "12bbbbbb951.plx".
        name.resize(8, static_cast<char>('a' + scrambled % 3));
        name += std::to_string(scrambled % 1013) + (scrambled % 2 ? ".plx" : ".PLX");
        names.push_back(name);
    }
    Names expected = names;
    std::sort(expected.begin(), expected.end());
    SortInByteOrder(names);
    EXPECT_EQ(names, expected);
}

} // namespace
