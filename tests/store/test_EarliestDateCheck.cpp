// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarliestDateCheck.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

TEST(EarliestDateCheckTest, ValidDatesOnTheWholeText) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1/1/90", true},
        {"12/31/99", true}, // eight characters, judged as a whole
        {"2/29/95", true},  // February has 29 days in every year
        {"1/1/0", true},
        {"8/1/95", true},
        {"010/1/95", true}, // octal 10 is month 8
        {"0x3/1/95", true}, // hexadecimal
        {"1/ 1/ 95", true}, // blanks after a separator are skipped
        {"+1/1/95", true},
        {"1/1/95 and later", true}, // text after the year is not looked at
        {"1/1/95x", true},
        {"4/30/95", true},
        {"1/31/95", true},
        {"2/30/95", false},
        {"4/31/95", false},
        {"6/31/95", false},
        {"9/31/95", false},
        {"11/31/95", false},
        {"13/1/95", false},
        {"0/1/95", false},
        {"-1/1/95", false},
        {"1/0/95", false},
        {"1/32/95", false},
        {"1/1/100", false},
        {"12/31/100", false}, // a three-digit year, however long the text
        {"1/1/-1", false},
        {"08/1/95", false}, // octal 0, then "8" is no separator
        {"1 /1/95", false}, // a blank before the separator does not match it
        {"", false},
        {"1/1", false},
        {"1/1/", false},
        {"x", false},
        {"3-15-95", false}, // the dash form is not valid as it stands
        {"99999999999999999999/1/95", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidEarliestDate(c.text), c.valid) << c.text;
    }
}

TEST(EarliestDateCheckTest, DashDatesTakeTheSlashForm) {
    const struct {
        const char* text;
        std::optional<std::string> slash;
    } cases[] = {
        {"3-15-95", "3/15/95"},         {"03-5-95", "3/5/95"},     {"1-5-05", "1/5/5"},
        {"3-15-9", "3/15/9"},           {"0x3-0x1-010", "3/1/8"},  {"2-29-95", "2/29/95"},
        {"1-1-95 and later", "1/1/95"}, // only the date is written back
        {"2-30-95", std::nullopt},      {"13-1-95", std::nullopt}, {"3-15-", std::nullopt},
        {"3-15-100", std::nullopt},     {"3/15/95", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlashFormOfDashDate(c.text), c.slash) << c.text;
    }
}

TEST(EarliestDateCheckTest, AcceptedDateIsTheFieldOrItsSlashForm) {
    const struct {
        const char* text;
        std::optional<std::string> accepted;
    } cases[] = {
        {"3/15/95", "3/15/95"},
        {"1/1/95 and later", "1/1/95 and later"},
        {"03-5-95", "3/5/95"},
        {"99/99/99", std::nullopt},
        {"3/15-95", std::nullopt},
        {"", std::nullopt},
        // Four-digit years that two digits hold take the two-digit form.
        {"1/1/1999", "1/1/99"},
        {"1/1/1970", "1/1/70"},
        {"12/31/2069", "12/31/69"},
        {"1/5/2005", "1/5/5"},
        {"1-1-1999", "1/1/99"},
        {"1/1/1999 and later", "1/1/99"},
        {"2/30/1999", std::nullopt},
        {"1/1/1969", std::nullopt}, // 69 is 2069
        {"1/1/2070", std::nullopt}, // 70 is 1970
        {"1/1/199", std::nullopt},  // on its way to 1999
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcceptedEarliestDate(c.text), c.accepted) << c.text;
    }
}

// A date after today as two-digit years are read lists nothing at all:
// 1/1/69 is in 2069, not 1969.
TEST(EarliestDateCheckTest, AnEarliestDateAfterTodayIsToldWithItsYear) {
    const CCalendarDay today{2027, 1, 3};
    const struct {
        const char* earliest;
        std::optional<int> year;
    } cases[] = {
        {"1/1/69", 2069},           {"1/4/27", 2027},         {"1/3/27", std::nullopt},
        {"12/31/26", std::nullopt}, {"1/1/70", std::nullopt}, {"1/1/90", std::nullopt},
        {"1/1", std::nullopt}, // each message's own year stands in
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FutureEarliestYear(c.earliest, today), c.year) << c.earliest;
    }
}

TEST(EarliestDateCheckTest, MonthLengths) {
    const std::pair<long, int> cases[] = {{1, 31},  {2, 29},  {3, 31}, {4, 30}, {5, 31},
                                          {6, 30},  {7, 31},  {8, 31}, {9, 30}, {10, 31},
                                          {11, 30}, {12, 31}, {0, 31}, {13, 31}};
    for (const auto& [month, last] : cases) {
        EXPECT_EQ(LastDayOfMonth(month), last) << month;
    }
}

} // namespace
