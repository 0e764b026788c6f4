// SPDX-License-Identifier: GPL-3.0-or-later
#include "RaisedTextSearch.h"
#include "Win1252Case.h"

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
        {"accented letters are raised too", "caf\xe9", "CAF\xc9", true},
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

// Every byte in either case, at every place of a text long enough for the
// block-wise search, found by its capital alone: ÿ's pair Ÿ differs in two
// bits, and ß, µ, × and ÷ are their own capitals, found by nothing else.
TEST(RaisedTextSearch, EveryLetterIsFoundInEitherCaseAndEveryOtherByteOnlyAsItself) {
    for (unsigned byte = 1; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const std::string needle = {'Q', static_cast<char>(Win1252Upper(b)), 'Q'};
        SCOPED_TRACE(byte);
        for (const std::size_t place : {std::size_t{0}, std::size_t{17}, std::size_t{70}}) {
            std::string text(80, '.');
            text.replace(place, 3, {'q', static_cast<char>(b), 'q'});
            EXPECT_TRUE(ContainsRaisedText(text.data(), text.size(), needle)) << place;
            for (unsigned other = 1; other < 256; ++other) {
                const auto o = static_cast<std::uint8_t>(other);
                if (Win1252Upper(o) == Win1252Upper(b))
                    continue;
                text[place + 1] = static_cast<char>(o);
                if (ContainsRaisedText(text.data(), text.size(), needle))
                    ADD_FAILURE() << other << " found as " << byte << " at " << place;
            }
        }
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
