// SPDX-License-Identifier: GPL-3.0-or-later
#include "RaisedTextSearch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct SearchCase {
    const char* name;
    std::string text; // may hold zero bytes
    std::string needle;
    bool found;
};

TEST(RaisedTextSearch, FindsTheNeedleInTheRaisedTextUpToItsFirstZeroByte) {
    using namespace std::string_literals;
    const SearchCase cases[] = {
        {"lower-case text", "dear fred,", "FRED", true},
        {"mixed case text", "Dear Fred,", "FRED", true},
        {"at the very start", "FRED wrote", "FRED", true},
        {"at the very end", "from fred", "FRED", true},
        {"whole text", "fred", "FRED", true},
        {"needle longer than text", "fre", "FRED", false},
        {"not there", "dear freddie", "FREDA", false},
        {"partial match first", "frefrfred", "FRED", true},
        {"repeated letters", "aaaab", "AAAB", true},
        {"needle is never lowered", "FRED", "fred", false},
        {"accented letters stay as they are", "caf\xe9", "CAF\xc9", false},
        {"accented upper case found", "CAF\xc9", "CAF\xc9", true},
        {"zero byte before the match", "x\0fred"s, "FRED", false},
        {"zero byte after the match", "fred\0x"s, "FRED", true},
        {"zero byte inside the would-be match", "fr\0ed"s, "FRED", false},
        {"empty needle", "anything", "", true},
        {"empty text", "", "A", false},
        {"needle cut at its zero byte", "fred", "FR\0X"s, true},
        {"bytes above 0x7f in the text",
         "\xff\xfe"
         "fred",
         "FRED", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsRaisedText(c.text.data(), c.text.size(), c.needle), c.found) << c.name;
    }
}

TEST(RaisedTextSearch, FindsTheNeedleAtEveryPlaceOfALongText) {
    // Long texts are searched sixty-four and then sixteen places at a time:
    // every place of a block, across block ends and in the tail must be found
    // alike.
    const std::size_t length = 150;
    for (std::size_t place = 0; place + 4 <= length; ++place) {
        std::string text(length, 'x');
        text.replace(place, 4, "fReD");
        EXPECT_TRUE(ContainsRaisedText(text.data(), text.size(), "FRED")) << place;
        EXPECT_FALSE(ContainsRaisedText(text.data(), text.size(), "FREE")) << place;
        if (place > 0) {
            text[place - 1] = '\0';
            EXPECT_FALSE(ContainsRaisedText(text.data(), text.size(), "FRED")) << place;
        }
        // First and last letters in place with a wrong middle.
        std::string nearMiss(length, 'x');
        nearMiss.replace(place, 4, "FxxD");
        EXPECT_FALSE(ContainsRaisedText(nearMiss.data(), nearMiss.size(), "FRED")) << place;
    }
}

TEST(RaisedTextSearch, CaseBitOnlyJoinsALetterWithItsSmallForm) {
    // '@' and '`' differ by the case bit as 'F' and 'f' do, but are no letters.
    const std::string text = std::string(40, '.') + "`x`" + std::string(40, '.');
    EXPECT_FALSE(ContainsRaisedText(text.data(), text.size(), "@X@"));
    EXPECT_TRUE(ContainsRaisedText(text.data(), text.size(), "`X`"));
}

TEST(RaisedTextSearch, NeverReadsPastTheGivenLength) {
    // The bytes after the length spell the needle's end: a read past it
    // would find it.
    const std::string buffer = "xxxfrED";
    EXPECT_FALSE(ContainsRaisedText(buffer.data(), 5, "FRED"));
    EXPECT_TRUE(ContainsRaisedText(buffer.data(), 7, "FRED"));
}

} // namespace
