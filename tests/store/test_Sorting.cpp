// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateKey.h"
#include "Sorting.h"
#include "TestFiles.h"
#include "TestPumps.h"
#include "Win1252.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> Paths(const std::vector<CMessageEntry*>& entries) {
    std::vector<std::string> paths;
    for (const auto* entry : entries)
        paths.push_back(entry->Path());
    return paths;
}

TEST(SortingTest, SortsEntriesByDayKeepingTheOrderOfOneDay) {
    CEntryList owned;
    const auto add = [&owned](std::uint8_t yearByte, std::uint8_t month, std::uint8_t day,
                              const char* path) {
        AddEntry(owned, {"Ann", {}, yearByte, month, day, ""}, path);
    };
    add(30, 1, 3, "2000-01-03");
    add(25, 8, 15, "1995-08-15 first");
    add(29, 12, 31, "1999-12-31");
    add(25, 8, 15, "1995-08-15 second");
    add(25, 7, 20, "1995-07-20");
    add(25, 8, 15, "1995-08-15 third");
    std::vector<CMessageEntry*> entries(owned.begin(), owned.end());
    CNoPump pump;
    SortEntriesByDate(entries, pump);
    EXPECT_EQ(Paths(entries),
              (std::vector<std::string>{"1995-07-20", "1995-08-15 first", "1995-08-15 second",
                                        "1995-08-15 third", "1999-12-31", "2000-01-03"}));
}

// A damaged stamp's month or day of three digits makes a longer key, which
// sorts by its text: month 100 of 1995 comes before December, month 200
// after it, and day 100 of May before May 11.
TEST(SortingTest, DamagedStampsSortAsTheirKeysRead) {
    const struct {
        std::vector<std::uint8_t> months;
        std::vector<std::uint8_t> days;
    } cases[] = {
        {{12, 100, 5, 200, 5, 1}, {31, 5, 11, 1, 100, 1}},
        {{12, 7, 5, 1}, {31, 20, 11, 1}},
        {{99, 99, 1}, {99, 98, 99}},
    };
    for (const auto& c : cases) {
        CEntryList owned;
        for (std::size_t i = 0; i < c.months.size(); ++i)
            AddEntry(owned, {"Ann", {}, 25, c.months[i], c.days[i], ""},
                     "entry " + std::to_string(i));
        std::vector<CMessageEntry*> entries(owned.begin(), owned.end());
        std::vector<CMessageEntry*> byText = entries;
        std::stable_sort(byText.begin(), byText.end(), [](const auto* a, const auto* b) {
            return FormatDateKey(a->Stamp()) < FormatDateKey(b->Stamp());
        });
        CNoPump pump;
        SortEntriesByDate(entries, pump);
        EXPECT_EQ(Paths(entries), Paths(byText));
    }
}

TEST(SortingTest, SortsNamesByCollationKeepingTheOrderOfEqualOnes) {
    // "a\x01n" collates equal to "an": the control character is ignored.
    std::vector<std::string> names = {"bob", "Ann", std::string("a\x01n"), "\xC9mile", "an", "ann",
                                      "Bob", ""};
    CNoPump pump;
    SortNames(names, pump);
    EXPECT_EQ(names, (std::vector<std::string>{"", std::string("a\x01n"), "an", "ann", "Ann", "bob",
                                               "Bob", "\xC9mile"}));
}

// Enough names for their keys to be formed in several slices side by side:
// equal ones in different slices keep their order, and every slice's keys
// stay with their names.
TEST(SortingTest, ManyNamesSortAsOneByOneComparison) {
    std::vector<std::string> names;
    for (int i = 0; i < 30000; ++i) {
        std::string name = std::to_string((i * 7919) % 9973);
        // Every fourth name has an ignored control character: it collates
        // equal to the name without.
        if (i % 4 == 0)
            name.insert(1, 1, '\x01');
        names.push_back((i % 3 == 0 ? "\xC9" : "e") + name);
    }
    std::vector<std::string> expected = names;
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    CNoPump pump;
    SortNames(names, pump);
    EXPECT_EQ(names, expected);
}

TEST(SortingTest, PumpsAsItComparesButNotForAnEmptyList) {
    std::vector<std::string> names;
    CCountingPump pump;
    SortNames(names, pump);
    EXPECT_EQ(pump.m_nRuns, 0);
    for (int i = 0; i < 100; ++i)
        names.push_back(std::to_string((i * 37) % 100));
    SortNames(names, pump);
    EXPECT_GT(pump.m_nRuns, 0);
}

} // namespace
