// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListFill.h"
#include "TestFiles.h"
#include "TestPumps.h"

#include <gtest/gtest.h>

namespace {

// Checks how the entries of a list become the lines of correspondents, and how often the pump runs
// meanwhile. Each case adds its messages to a fresh list in the order given, and the lines must
// match in order as well as in content.
struct FillCase {
    const char* name;
    std::vector<CHeaderFields> messages;
    std::vector<std::string> lines;
};

// Names that differ only in case stay separate lines, here in the order they are met: "ann",
// "Ann", "ANN". The order is not that of the bytes, since "\xC9mile" comes before "Zoe".
TEST(ListFillTest, AddsOneLinePerCorrespondentInNameOrder) {
    const FillCase cases[] = {
        {"sender and first recipient", {{"Ann", {"Bob"}}}, {"Ann", "Bob"}},
        {"the sender is also the first recipient", {{"Ann", {"Ann"}}}, {"Ann"}},
        {"no recipients", {{"Ann", {}}}, {"Ann"}},
        {"only the first recipient counts", {{"Ann", {"Bob", "Carl"}}}, {"Ann", "Bob"}},
        {"names differing only in case", {{"ann", {"Ann"}}, {"ANN", {}}}, {"ann", "Ann", "ANN"}},
        {"an empty name", {{"", {"Bob"}}}, {"", "Bob"}},
        {"a name in many messages",
         {{"Zoe", {"Bob"}}, {"Bob", {"Zoe"}}, {"Bob", {}}, {"\xC9mile", {"Zoe"}}},
         {"Bob", "\xC9mile", "Zoe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryList entries;
        for (const auto& fields : c.messages)
            AddEntry(entries, fields);
        CNoPump pump;
        EXPECT_EQ(FillMessageList(entries, pump), c.lines);
    }
}

TEST(ListFillTest, AnEmptyListGivesNoLinesAndRunsNoPump) {
    CEntryList entries;
    CCountingPump pump;
    EXPECT_TRUE(FillMessageList(entries, pump).empty());
    EXPECT_EQ(pump.m_nRuns, 0);
}

TEST(ListFillTest, PumpsWhileItWalksALongList) {
    CEntryList entries;
    for (int i = 0; i < 30; ++i)
        AddEntry(entries, {"Ann", {"Bob"}});
    CCountingPump pump;
    EXPECT_EQ(FillMessageList(entries, pump), (std::vector<std::string>{"Ann", "Bob"}));
    // Thirty entries must give exactly three runs, one for every ten on average, so a change to
    // how often the walk pumps changes this number.
    EXPECT_EQ(pump.m_nRuns, 3);
}

} // namespace
