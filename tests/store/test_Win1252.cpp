// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8.h"
#include "Win1252.h"
#include "Win1252Case.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

namespace {

// Checks the Windows-1252 conversions, the upper-casing and the ordering of names, mostly from
// tables of literal bytes. Each row of the first table goes through three functions, to UTF-8, to
// UTF-16 and from that UTF-16 to UTF-8, so their results have to agree. Text that cannot be
// converted is replaced, not refused: U+FFFD stands in on the way to UTF-8, and "?" on the way to
// Windows-1252.
TEST(Win1252Test, ConvertsToUtf8AndUtf16) {
    const struct {
        const char* name;
        std::string text;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"plain", "Hello, Ann", "Hello, Ann", u"Hello, Ann"},
        {"Latin-1 letters",
         "Gr\xFC\xDF"
         "e \xE9t\xE9",
         "Grüße été", u"Grüße été"},
        {"the euro and quotes", "\x80 \x93x\x94", "€ “x”", u"€ “x”"},
        {"the letters of 0x8A-0x9F", "\x8A\x9A\x8C\x9C\x9F", "ŠšŒœŸ", u"ŠšŒœŸ"},
        {"an undefined byte stays a C1 control", "\x81", "\xC2\x81", u"\u0081"},
        {"a zero byte is kept", std::string("a\0b", 3), std::string("a\0b", 3),
         std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Win1252ToUtf8(c.text), c.utf8);
        EXPECT_EQ(Win1252ToUtf16(c.text), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Win1252Test, Utf16ToUtf8KeepsPairsAndReplacesUnpairedSurrogates) {
    // The expected literal is split because a \x escape takes in every hex digit that follows, and
    // b is one.
    EXPECT_EQ(Utf16ToUtf8(u"a\U0001F600b"), "a\xF0\x9F\x98\x80"
                                            "b");
    // A high half before an ordinary letter and a low half at the end each become one U+FFFD; the
    // b between them is kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}),
              "a\uFFFDb\uFFFD");
}

TEST(Win1252Test, ConvertsFromUtf8) {
    const struct {
        const char* name;
        std::string utf8;
        std::string text;
    } cases[] = {
        {"plain", "fred", "fred"},
        {"accented", "café €", "caf\xE9 \x80"},
        {"no Windows-1252 form", "日本", "??"},
        {"not UTF-8",
         "a\xFF"
         "b",
         "a?b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.text);
    }
}

// No single offset fits: é moves down by 0x20, š by 0x10 and ÿ by 0x60.
TEST(Win1252Test, UpperCasesAccentedLettersToo) {
    const struct {
        std::string text;
        std::string upper;
    } cases[] = {
        {"fred", "FRED"},
        {"Fred 42!", "FRED 42!"},
        {"caf\xE9", "CAF\xC9"},           // é -> É
        {"\x9A\x9C\xFF", "\x8A\x8C\x9F"}, // š œ ÿ -> Š Œ Ÿ
        {"\xDF\xB5", "\xDF\xB5"},         // ß and µ have no capital here
        {"\xC9", "\xC9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        Win1252ToUpper(text);
        EXPECT_EQ(text, c.upper);
    }
}

// The case table against ICU's simple case mappings of each character, kept
// where the other case lies in Windows-1252: a pair missed or one too many
// (× and ÷ differ in the case bit as É and é do) shows here.
TEST(Win1252Test, TheCaseTableJoinsEveryLetterWithItsOtherCaseAndNothingElse) {
    std::u16string all;
    for (unsigned byte = 0; byte < 256; ++byte)
        all += Win1252ToUtf16(std::string(1, static_cast<char>(byte)));
    const auto byteOf = [&all](UChar32 character, unsigned self) {
        const std::size_t at = all.find(static_cast<char16_t>(character));
        return character <= 0xFFFF && at != std::u16string::npos ? static_cast<unsigned>(at) : self;
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const auto b = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(Win1252Upper(b), byteOf(u_toupper(all[byte]), byte));
        EXPECT_EQ(Win1252Lower(b), byteOf(u_tolower(all[byte]), byte));
    }
    EXPECT_EQ(Win1252Upper(0xFF), 0x9F); // ÿ -> Ÿ
    EXPECT_EQ(Win1252Upper(0xF7), 0xF7); // ÷ is no letter
    EXPECT_EQ(Win1252Lower(0xDF), 0xDF); // ß has no capital here
}

// string::compare promises a sign but no particular size, so results are reduced to -1, 0 or 1
// first.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(Win1252Test, ComparesNamesLanguageAwareAndCaseSensitive) {
    const struct {
        std::string a, b;
        int order;
    } cases[] = {
        {"Ann", "Ann", 0},        {"ann", "Ann", -1}, // equal but for case: not equal
        {"Ann", "bob", -1},                           // letters before case
        {"\xC9mile", "Fred", -1},                     // É sorts with E, not after Z
        {"Zoe", "\xE9mile", 1},   {"", "Ann", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Sign(CompareNames(c.a, c.b)), c.order);
        // Keys compared as plain strings must give the same order as CompareNames, or sorting by
        // key would differ from comparing names.
        EXPECT_EQ(Sign(NameSortKey(c.a).compare(NameSortKey(c.b))), c.order);
    }
}

} // namespace
