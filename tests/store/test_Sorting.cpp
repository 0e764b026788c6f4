// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sorting.h"
#include "TestFiles.h"
#include "TestPumps.h"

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

TEST(SortingTest, SortsNamesByCollationKeepingTheOrderOfEqualOnes) {
    // "a\x01n" collates equal to "an": the control character is ignored.
    std::vector<std::string> names = {"bob", "Ann", std::string("a\x01n"), "\xC9mile", "an", "ann",
                                      "Bob", ""};
    CNoPump pump;
    SortNames(names, pump);
    EXPECT_EQ(names, (std::vector<std::string>{"", std::string("a\x01n"), "an", "ann", "Ann", "bob",
                                               "Bob", "\xC9mile"}));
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
