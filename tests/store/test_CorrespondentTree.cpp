// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrespondentTree.h"
#include "TestFiles.h"
#include "TestPumps.h"

#include <gtest/gtest.h>

// The fully opened tree of correspondents, groups and messages.

namespace {

// A tree line as "depth group text subject", the group as F or S.
std::string Describe(const CTreeLine& line) {
    std::string text = std::to_string(line.m_nDepth) + " ";
    // A correspondent's own line, at depth 0, belongs to no group, so its group value is not
    // looked at.
    if (line.m_nDepth > 0)
        text += line.m_group == EMailGroup::From ? "F " : "S ";
    text += line.m_strText;
    // Only message lines carry an entry. Its subject is added after the line's own text, so that a
    // line pointing to the wrong entry shows up even when its text is right.
    if (line.m_pEntry != nullptr)
        text.append(" | ").append(line.m_pEntry->Subject());
    return text;
}

// The third value of each message is a year byte counted from 1970: 25 gives 95, 26 gives 96 and
// 30 gives 00, which must sort as 2000 and so come before 95. Of two messages with the same day,
// the one added later comes first. Cy is only a second recipient and gets no line.
TEST(CorrespondentTreeTest, NamesInOrderMailFromAboveMailSentToNewestFirst) {
    CEntryList entries;
    AddEntry(entries, {"Bob", {"Ann"}, 26, 8, 15, "to Ann"});
    AddEntry(entries, {"Ann", {"Bob", "Cy"}, 25, 8, 15, "first"});
    AddEntry(entries, {"Ann", {"Bob"}, 25, 8, 15, "same day, later"});
    AddEntry(entries, {"Ann", {}, 30, 1, 3, "year 2000"});

    std::vector<std::string> lines;
    for (const CTreeLine& line : BuildOpenTree(entries))
        lines.push_back(Describe(line));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0 Ann",
                         "1 F Mail from Ann:",
                         "2 F 01/03/00 year 2000 | year 2000",
                         "2 F 08/15/95 same day, later | same day, later",
                         "2 F 08/15/95 first | first",
                         "1 S Mail sent to Ann:",
                         "2 S 08/15/96 to Ann | to Ann",
                         "0 Bob",
                         "1 F Mail from Bob:",
                         "2 F 08/15/96 to Ann | to Ann",
                         "1 S Mail sent to Bob:",
                         "2 S 08/15/95 same day, later | same day, later",
                         "2 S 08/15/95 first | first",
                     }));
}

// Ann's message has no recipient, so she has a From group and no Sent group. A name that is not in
// the index gives no groups rather than an error.
TEST(CorrespondentTreeTest, AGroupWithoutMailIsLeftOut) {
    CEntryList entries;
    AddEntry(entries, {"Ann", {}, 25, 8, 15, "to nobody"});
    CNoPump pump;
    const CEntryIndex index(entries, pump);
    EXPECT_EQ(CorrespondentGroups(index, "Ann"), (std::vector<EMailGroup>{EMailGroup::From}));
    EXPECT_TRUE(CorrespondentGroups(index, "Bob").empty());
    EXPECT_TRUE(BuildOpenTree({}).empty());
}

// The names the browser's list shows at its top level, from the index of
// the entries, as the browser fills it.
std::vector<std::string> CorrespondentsOf(const CEntryList& entries, IPump& pump) {
    const CEntryIndex index(entries, pump);
    return Correspondents(index, pump);
}

TEST(CorrespondentTreeTest, OneNamePerCorrespondentInNameOrder) {
    // Names that differ only in case stay separate and keep the order in which they were met:
    // "ann" as sender, "Ann" as recipient, then "ANN". The byte C9 is an accented E in
    // Windows-1252 and must sort between Bob and Zoe; in plain byte order it would come after Zoe.
    const struct {
        const char* name;
        std::vector<CHeaderFields> messages;
        std::vector<std::string> lines;
    } cases[] = {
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
        EXPECT_EQ(CorrespondentsOf(entries, pump), c.lines);
    }
}

TEST(CorrespondentTreeTest, AnEmptyListGivesNoNamesAndRunsNoPump) {
    CEntryList entries;
    CCountingPump pump;
    EXPECT_TRUE(CorrespondentsOf(entries, pump).empty());
    EXPECT_EQ(pump.m_nRuns, 0);
}

// Thirty entries with only two names give exactly 3 runs, so the pump runs at intervals, not once
// for each entry. A change to that interval changes this number.
TEST(CorrespondentTreeTest, PumpsWhileItIndexesALongList) {
    CEntryList entries;
    for (int i = 0; i < 30; ++i)
        AddEntry(entries, {"Ann", {"Bob"}});
    CCountingPump pump;
    EXPECT_EQ(CorrespondentsOf(entries, pump), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(pump.m_nRuns, 3);
}

} // namespace
