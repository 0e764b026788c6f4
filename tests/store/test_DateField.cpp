/*
 * Checks which typed dates are accepted as month/day/year, and how an accepted one is given back
 * as text.
 */
#include "DateField.h"

#include <gtest/gtest.h>

namespace {

// Numbers are read with C prefixes: "010" is 8 and "0x0c" is 12, but "08" ends after its 0 and no
// slash follows. February has 29 days in any year, so 2/29/95 passes. After the year a space may
// follow, a letter may not.
TEST(DateFieldTest, AcceptsWhatTheEarliestDateDialogAccepts) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1/1/90", true},    {"12/31/99", true}, {"2/29/95", true},   {"1/1/0", true},
        {"8/1/95", true},    {"010/1/95", true}, // octal 8
        {"0x0c/1/95", true}, {"1/ 1/ 95", true}, {" 1/1/95", true},   {"1/1/95 and more", true},
        {"2/30/95", false},  {"4/31/95", false}, {"13/1/95", false},  {"0/1/95", false},
        {"1/0/95", false},   {"1/1/100", false}, {"08/1/95", false}, // reading stops at the 8
        {"1 /1/95", false},  {"", false},        {"99/99/99", false}, {"1/1", false},
        {"1/1/95x", false},  {"1/1/095", false}, {"1/1/-1", false},   {"12/31/950", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDateField(c.text), c.valid) << '"' << c.text << '"';
}

// The rewritten date is built from the numbers, so leading zeros go: "1-5-05" becomes "1/5/5".
// Mixed separators are refused.
TEST(DateFieldTest, ADashDateIsRewrittenWithSlashes) {
    const struct {
        const char* text;
        std::optional<std::string> accepted;
    } cases[] = {
        {"3/15/95", "3/15/95"}, {"3-15-95", "3/15/95"},    {"03-5-95", "3/5/95"},
        {"1-5-05", "1/5/5"},    {"2-30-95", std::nullopt}, {"3/15-95", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptDateField(c.text), c.accepted) << c.text;
}

} // namespace
