// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreWriterError.h"
#include "Utf8ToWin1252.h"

#include <gtest/gtest.h>

using namespace storewriter;

namespace {

// Checks the conversion from UTF-8 to Windows-1252 with two tables of cases. The first pairs each
// input with the exact bytes expected. The second holds inputs that must throw StoreWriterError,
// each with words its message must contain.
TEST(Utf8ToWin1252Test, CharactersMapToTheirBytes) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain ASCII ~", "plain ASCII ~"},
        {"é ü ñ ß ç ÿ", "\xE9 \xFC \xF1 \xDF \xE7 \xFF"},
        {"\u00A0\u00BF", "\xA0\xBF"},
        // Every character of the 0x80..0x9F range.
        {"€‚ƒ„…†‡ˆ‰Š‹ŒŽ", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
        {"‘’“”•–—˜™š›œžŸ", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"", ""},
        {"a\r\nb", "a\r\nb"},
    };
    for (const Case& c : cases) {
        // Names the input in a failure, since the cases share one assertion.
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes);
    }
    // The explicit length keeps the zero byte, which would end a table entry's C string after "a".
    EXPECT_EQ(Utf8ToWin1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8ToWin1252Test, TextWithoutAWindows1252FormIsAnError) {
    struct Case {
        std::string utf8;
        const char* expectedText;
    };
    const Case cases[] = {
        {"ab中", "U+4E2D"},
        {"\u0100", "U+0100"}, // Ā
        {"\u0081", "U+0081"}, // C1 control whose byte Windows-1252 leaves unused
        {"\u0080", "U+0080"}, // C1 control, not the euro sign
        {"\U0001F600", "U+1F600"},
        {"\xC3", "malformed"},         // cut sequence
        {"\xC0\xAF", "malformed"},     // overlong
        {"\xED\xA0\x80", "malformed"}, // surrogate
        {"\xFF", "malformed"},
        {"x\x80", "malformed UTF-8 at byte 1"}, // continuation byte alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // The exception is caught by hand so that its message can be checked too.
        try {
            (void)Utf8ToWin1252(c.utf8);
            ADD_FAILURE() << "no error";
        } catch (const StoreWriterError& e) {
            // A substring is enough. For "x\x80" the offset counts from 0, so the lone
            // continuation byte is at byte 1.
            EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
        }
    }
}

} // namespace
