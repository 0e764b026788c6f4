// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutsideText.h"

#include <gtest/gtest.h>

namespace {

// The marks, spelled out so that a case reads as it is shown.
#define FSI "\u2068"
// These are macros because the compiler joins neighbouring string literals: FSI "a" PDI becomes
// one literal, which a constant could not do.
#define PDI "\u2069"
#define RLO "\u202E"
#define RLI "\u2067"

// An isolate left open gets an extra PDI at the end of its line, and a PDI without an opening gets
// an extra FSI in front. An override is not counted, since the closing PDI ends it too. Empty
// lines get no marks, so nothing follows the final "\r\n". Bytes that are not UTF-8 are replaced
// one by one: the five bytes of the overlong form and the surrogate give five replacement
// characters.
TEST(OutsideTextTest, IsolatesEachLineAndBalancesItsIsolates) {
    const struct {
        const char* name;
        std::string text;
        // A title has to stay on one line, so CR, LF, tab and the like become one space apiece:
        // "\r\n" gives two.
        EShownIn where;
        std::string shown;
    } cases[] = {
        {"empty", "", EShownIn::Text, ""},
        {"a plain name", "12345.PLX", EShownIn::Text, FSI "12345.PLX" PDI},
        {"a right-to-left override stays inside", "a" RLO "b.plx", EShownIn::Text,
         FSI "a" RLO "b.plx" PDI},
        {"an isolate left open is closed", "a" RLI "b", EShownIn::Text, FSI "a" RLI "b" PDI PDI},
        {"a pop with nothing to pop gets its own opening", "a" PDI RLO "b", EShownIn::Text,
         FSI FSI "a" PDI RLO "b" PDI},
        {"balanced isolates need nothing more", RLI "x" PDI, EShownIn::Text, FSI RLI "x" PDI PDI},
        {"each line on its own, the breaks kept", "a" RLO "\nb\r\n", EShownIn::Text,
         FSI "a" RLO PDI "\n" FSI "b" PDI "\r\n"},
        {"a paragraph separator ends a line", "a\u2029b", EShownIn::Text,
         FSI "a" PDI "\u2029" FSI "b" PDI},
        {"not UTF-8 becomes the replacement character",
         "caf\xE9"
         ".plx",
         EShownIn::Text, FSI "caf\uFFFD.plx" PDI},
        {"an overlong form and a lone surrogate are not UTF-8", "\xC0\xAF\xED\xA0\x80",
         EShownIn::Text, FSI "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" PDI},
        {"a sequence cut short", "a\xE2\x81", EShownIn::Text, FSI "a\uFFFD\uFFFD" PDI},
        {"letters of every length", "é€😀", EShownIn::Text, FSI "é€😀" PDI},
        {"a title has no line breaks or controls", "Re:\r\nHi\tthere\x7F\u0085\u2028!",
         EShownIn::Title, FSI "Re:  Hi there   !" PDI},
        {"a title keeps its direction controls, isolated", RLO "abc", EShownIn::Title,
         FSI RLO "abc" PDI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownAsIs(c.text, c.where), c.shown);
    }
}

} // namespace
