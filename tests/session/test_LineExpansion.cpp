// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "CorrespondentTree.h"
#include "EntryIndex.h"
#include "LineExpansion.h"
#include "LineKinds.h"
#include "MarkSet.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

// The fill of the list and the opening of a closed folder line: a
// correspondent into its groups, a group into its messages, newest first.

namespace {

// Checks how the tree grows out of an entry store: FillCorrespondents gives the top lines,
// ExpandCorrespondent puts closed groups below one of them, and ExpandGroup puts a group's
// messages below it. The order of calls is fixed: the store is filled, an index is built from it,
// and the list gets a correspondent's line before that line can be opened, and a group's line
// before its messages. Each step returns the number of lines it added, and 0 leaves the line
// closed. The last test opens every line and compares the result with the tree that BuildOpenTree
// makes straight from the entries.
const CRow kClosedFrom{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_RIGHT};
const CRow kClosedSentTo{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_LEFT};

// The list fill's lines for these names, in this order.
void Fill(CMessageList& list, std::initializer_list<const char*> names) {
    // Lines go in as given, with no index consulted, so a test can list a name that
    // FillCorrespondents would leave out or put the names in an order of its own.
    for (const char* name : names)
        AddCorrespondent(list, name);
}

using V = std::vector<std::string>;

// --- FillCorrespondents ------------------------------------------------------

TEST(FillCorrespondentsTest, OneClosedPersonLinePerCorrespondentInNameOrder) {
    CEntryStore store;
    // Cy is only a second recipient and gets no line, while Zoe, who sends one message and
    // receives another, gets a single one.
    store.Add({"Zoe", {"ann", "Cy"}, 1995, 8, 15, ""});
    store.Add({"Ann", {}, 1995, 8, 15, ""});
    store.Add({"\xC9mile", {"Zoe"}, 1995, 8, 15, ""});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    FillCorrespondents(list, index, NoPump());
    // This is not byte order: that would put "Ann" before "ann" and the name starting with byte C9
    // after "Zoe".
    EXPECT_EQ(Texts(list), (V{"ann", "Ann", "\xC9mile", "Zoe"}));
    for (int i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RowAt(list, i), (CRow{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}));
        EXPECT_EQ(list.GetItemData(i)->m_nKind, LINE_CORRESPONDENT);
        EXPECT_EQ(ParentAt(list, i), -1);
    }
}

// --- ExpandCorrespondent -----------------------------------------------------

TEST(ExpandCorrespondentTest, OneKindOfMailGivesOnlyItsGroup) {
    // Ann only sent the message, Bob only received it.
    const struct {
        const char* name;
        int line;
        V texts;
        CRow group;
        ELineKind kind;
    } cases[] = {
        {"Ann", 0, {"Ann", "Mail from Ann:", "Bob"}, kClosedFrom, LINE_FROM},
        {"Bob", 1, {"Ann", "Bob", "Mail sent to Bob:"}, kClosedSentTo, LINE_SENT_TO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryStore store;
        store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
        const CEntryIndex index(store.Entries(), NoPump());
        CMessageList list;
        Fill(list, {"Ann", "Bob"});

        // The return value counts the groups added, not the messages. The same single message
        // gives Ann a "Mail from" group and Bob a "Mail sent to" group.
        EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, c.name), index), 1);
        EXPECT_EQ(Texts(list), c.texts);
        EXPECT_EQ(RowAt(list, c.line), (CRow{IDB_MINUS_ROOT, IDB_FOLDER_OPEN, IDB_PERSON}));
        EXPECT_EQ(RowAt(list, c.line + 1), c.group);
        const CListLine& group = *list.GetItemData(c.line + 1);
        EXPECT_EQ(group.m_nKind, c.kind);
        EXPECT_EQ(group.m_pParent, list.GetItemData(c.line));
        // A group stands for no single message, so it has no entry of its own. Its message count
        // is already set while it is still closed.
        EXPECT_EQ(group.m_pEntry, nullptr);
        EXPECT_EQ(group.m_nMessages, 1U);
    }
}

TEST(ExpandCorrespondentTest, OnlyTheFirstRecipientCounts) {
    CEntryStore store;
    store.Add({"Ann", {"Bob", "Cy"}, 1995, 8, 15, "Hi"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    Fill(list, {"Ann", "Bob", "Cy"});

    // Cy is only a second recipient: nothing to open, the line stays closed.
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, "Cy"), index), 0);
    EXPECT_EQ(Texts(list), (V{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}));
    // The same message does count for Bob, its first recipient, which shows that Cy's 0 comes from
    // the place in the recipient list and not from the message.
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, "Bob"), index), 1);
    EXPECT_EQ(Texts(list), (V{"Ann", "Bob", "Mail sent to Bob:", "Cy"}));
}

TEST(ExpandCorrespondentTest, MessageWithoutRecipientsBelongsToNoMailSentTo) {
    CEntryStore store;
    store.Add({"Ann", {}, 1995, 8, 15, "to nobody"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    Fill(list, {"", "Ann"});

    // Not the empty name's, and not the sender's either.
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, ""), index), 0);
    EXPECT_EQ(RowAt(list, 0), (CRow{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}));
    // Ann gets one group and not two: sending the message counts for her, and the lack of a
    // recipient does not turn her into one.
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, "Ann"), index), 1);
    EXPECT_EQ(Texts(list), (V{"", "Ann", "Mail from Ann:"}));
}

TEST(ExpandCorrespondentTest, BothGiveMailFromAboveMailSentToBothClosed) {
    CEntryStore store;
    // The message to Ann is stored first and is also the older one, yet "Mail from" stands on top:
    // the order of the groups follows neither the store nor the dates.
    store.Add({"Bob", {"Ann"}, 1995, 8, 15, "to Ann"});
    store.Add({"Ann", {"Bob"}, 1995, 8, 16, "from Ann"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    Fill(list, {"Ann", "Bob"});
    CListLine& ann = LineNamed(list, "Ann");

    EXPECT_EQ(ExpandCorrespondent(list, ann, index), 2);
    EXPECT_EQ(Texts(list), (V{"Ann", "Mail from Ann:", "Mail sent to Ann:", "Bob"}));
    EXPECT_EQ(RowAt(list, 0), (CRow{IDB_MINUS_ROOT, IDB_FOLDER_OPEN, IDB_PERSON}));
    EXPECT_EQ(RowAt(list, 1), kClosedFrom);
    EXPECT_EQ(RowAt(list, 2), kClosedSentTo);
    EXPECT_EQ(RowAt(list, 3), (CRow{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}));
    EXPECT_EQ(list.GetItemData(1)->m_nKind, LINE_FROM);
    EXPECT_EQ(list.GetItemData(2)->m_nKind, LINE_SENT_TO);
    // The reference to Ann was taken before two lines went in below her. Comparing addresses here
    // relies on a line staying at its place in memory while the list grows.
    EXPECT_EQ(list.GetItemData(1)->m_pParent, &ann);
    EXPECT_EQ(list.GetItemData(2)->m_pParent, &ann);
}

TEST(ExpandCorrespondentTest, NamesMatchByteForByte) {
    CEntryStore store;
    store.Add({"ann", {"ANN"}, 1995, 8, 15, "case"});
    store.Add({"Ann ", {" Ann"}, 1995, 8, 15, "blanks"});
    // The length is given so that all four bytes count, the control byte included. None of the six
    // names in the store equals "Ann" byte for byte: they differ by case, by a blank or by a
    // control byte, so trimming or folding any of them would open a group here.
    store.Add({std::string("Ann\x01", 4), {std::string("A\x01nn", 4)}, 1995, 8, 15, "control"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    Fill(list, {"Ann"});
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, "Ann"), index), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(RowAt(list, 0), (CRow{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}));
}

TEST(ExpandCorrespondentTest, WindowsNameKeepsItsBytesInTheGroupTexts) {
    CEntryStore store;
    store.Add({"Ren\xE9", {"Ren\xE9"}, 1995, 8, 15, "self"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    Fill(list, {"Ren\xE9"});
    // One message gives two groups because its sender is also its first recipient.
    EXPECT_EQ(ExpandCorrespondent(list, LineNamed(list, "Ren\xE9"), index), 2);
    EXPECT_EQ(Texts(list), (V{"Ren\xE9", "Mail from Ren\xE9:", "Mail sent to Ren\xE9:"}));
}

// --- ExpandGroup -------------------------------------------------------------

struct CGroupFixture {
    CEntryStore store;
    CMessageList list;
    CNoPump pump;
    int sorts = 0;
    // The lambda holds the address of this fixture, so a copy of the fixture would go on counting
    // in the original.
    std::function<void()> beforeSort = [this] { ++sorts; };

    // Fills the list with Ann and Bob and opens Ann into her groups (only
    // "Mail from" unless some message went to her).
    CListLine& OpenAnn(const CEntryIndex& index) {
        Fill(list, {"Ann", "Bob"});
        if (ExpandCorrespondent(list, LineNamed(list, "Ann"), index) == 0)
            throw std::logic_error("Ann has no group");
        return *list.GetItemData(0);
    }
};

TEST(ExpandGroupTest, NewestAtTheTopWithDateTexts) {
    CGroupFixture f;
    // In the entry list neither oldest nor newest first.
    CMessageEntry& feb95 = f.store.Add({"Ann", {"Bob"}, 1995, 2, 2, "Budget"});
    CMessageEntry& mar94 = f.store.Add({"Ann", {"Bob"}, 1994, 3, 1, "Plans"});
    CMessageEntry& aug95 = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Minutes"});
    // This message gives Ann a second group, "Mail sent to". The messages in "Mail from" therefore
    // show a vertical line in their second column, leading down to the group below.
    f.store.Add({"Bob", {"Ann"}, 1996, 1, 1, "not Ann's"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    CListLine& from = LineNamed(f.list, "Mail from Ann:");

    EXPECT_EQ(ExpandGroup(f.list, from, index, {}, f.pump, f.beforeSort), 3);
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/15/95 Minutes", "02/02/95 Budget",
                                "03/01/94 Plans", "Mail sent to Ann:", "Bob"}));
    EXPECT_EQ(RowAt(f.list, 1), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
    EXPECT_EQ(RowAt(f.list, 2), (CRow{IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(f.list, 3), (CRow{IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(f.list, 4), (CRow{IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}));
    // The entries in the order expected on screen, newest first. They are compared by address, so
    // the references returned by Add have to stay valid through the later Adds.
    const CMessageEntry* entries[] = {&aug95, &feb95, &mar94};
    for (int i = 0; i < 3; ++i) {
        const CListLine& line = *f.list.GetItemData(2 + i);
        EXPECT_EQ(line.m_nKind, LINE_MESSAGE);
        EXPECT_EQ(line.m_pEntry, entries[i]);
        EXPECT_EQ(line.m_pParent, &from);
    }
    EXPECT_EQ(f.sorts, 1);
}

TEST(ExpandGroupTest, SentToGroupListsWhatWentToTheFirstRecipient) {
    CGroupFixture f;
    f.store.Add({"Bob", {"Ann"}, 1995, 8, 15, "to Ann"});
    f.store.Add({"Cy", {"Bob", "Ann"}, 1995, 8, 16, "Ann second"});
    f.store.Add({"Cy", {"Ann", "Bob"}, 1995, 8, 17, "Ann first"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 18, "from Ann"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    CListLine& sentTo = LineNamed(f.list, "Mail sent to Ann:");

    // Two of the four messages belong here. The one of August 16 names Ann second and the one of
    // August 18 was sent by her, so neither is listed.
    EXPECT_EQ(ExpandGroup(f.list, sentTo, index, {}, f.pump, f.beforeSort), 2);
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "Mail sent to Ann:", "08/17/95 Ann first",
                                "08/15/95 to Ann", "Bob"}));
    EXPECT_EQ(RowAt(f.list, 2), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_LEFT}));
    // "Mail sent to" is Ann's last group, so the second column is blank: no line has to lead down
    // to another group.
    EXPECT_EQ(RowAt(f.list, 3), (CRow{IDB_BLANK, IDB_BLANK, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(f.list, 4), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
}

TEST(ExpandGroupTest, SameDayLaterInTheEntryListStandsHigher) {
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "first"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "next day"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "second"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "third"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);

    EXPECT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, f.beforeSort),
        4);
    // Within August 15 the order of the store is turned round: third, second, first. A stable sort
    // by falling date alone would keep first, second, third and fail.
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/16/95 next day", "08/15/95 third",
                                "08/15/95 second", "08/15/95 first", "Bob"}));
}

TEST(ExpandGroupTest, YearTwoThousandIsTheNewest) {
    // Decided: dates order by the full year; year byte 30 is 2000.
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 2000, 1, 3, "millennium"});
    f.store.Add({"Ann", {"Bob"}, 1999, 12, 31, "eve"});
    f.store.Add({"Ann", {"Bob"}, 1970, 1, 1, "epoch"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    // The stored year counts from 1970, so 2000 gives 30 and 1999 gives 29. Sorting by the two
    // digits shown in the text would instead put 00 below both 99 and 70.
    ASSERT_EQ((*f.store.Entries().begin())->Stamp()[STAMP_YEAR], 30);
    f.OpenAnn(index);

    EXPECT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, f.beforeSort),
        3);
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "01/03/00 millennium", "12/31/99 eve",
                                "01/01/70 epoch", "Bob"}));
}

TEST(ExpandGroupTest, BeforeSortRunsOnceBeforeAnyLineGoesIn) {
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "a"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 14, "b"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    const int countBefore = f.list.GetCount();
    int calls = 0;
    // Starts at -1, a count no list can have, so a callback that never ran cannot be mistaken for
    // one that saw an empty list.
    int countAtCall = -1;
    const std::function<void()> beforeSort = [&] {
        ++calls;
        countAtCall = f.list.GetCount();
    };

    EXPECT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, beforeSort), 2);
    EXPECT_EQ(calls, 1);
    // The callback sees the three lines Ann, "Mail from" and Bob; the two messages follow after it
    // returns, which makes five.
    EXPECT_EQ(countAtCall, countBefore);
    EXPECT_EQ(f.list.GetCount(), countBefore + 2);
}

TEST(ExpandGroupTest, BeforeSortRunsForASingleMessage) {
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "only"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    EXPECT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, f.beforeSort),
        1);
    EXPECT_EQ(f.sorts, 1);
    // A lone message is the last of its group and gets the corner. The group is the only one below
    // Ann and so the last as well, which leaves the second column blank.
    EXPECT_EQ(RowAt(f.list, 2), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
}

TEST(ExpandGroupTest, GroupWhoseMessagesAreGoneGetsNoLineAndStaysClosed) {
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    const CEntryIndex full(f.store.Entries(), NoPump());
    f.OpenAnn(full);
    // The entry list changed (say, Ann's message was archived) and the
    // index was built again.
    const CEntryIndex empty;
    CListLine& from = LineNamed(f.list, "Mail from Ann:");

    // The group line is neither removed nor shown as open; it keeps its closed folder and plus
    // sign, so it can be tried again later.
    EXPECT_EQ(ExpandGroup(f.list, from, empty, {}, f.pump, f.beforeSort), 0);
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "Bob"}));
    EXPECT_EQ(RowAt(f.list, 1), kClosedFrom);
}

TEST(ExpandGroupTest, LetsThePumpRunWhileSortingALargeGroup) {
    CGroupFixture f;
    // 7 and 20 share no factor, so the year runs through all of 1980 to 1999 in scattered order,
    // each twice. For i = 0, 1, 2, 3 it is 1980, 1987, 1994, 1981. Two messages of one year are 20
    // apart in i and fall in different months, so no two dates are equal.
    for (int i = 0; i < 40; ++i)
        f.store.Add(
            {"Ann", {"Bob"}, 1980 + (i * 7) % 20, 1 + i % 12, 1 + i % 28, "m" + std::to_string(i)});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    CCountingPump pump;
    EXPECT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, pump, f.beforeSort),
        40);
    // Only the fact that the pump ran is checked, not how often, so the sort may change the number
    // of its steps.
    EXPECT_GT(pump.m_nRuns, 0);
    // Newest first all the way down.
    for (int i = 2; i + 1 < 42; ++i) {
        const auto& upper = f.list.GetItemData(i)->m_pEntry->Stamp();
        const auto& lower = f.list.GetItemData(i + 1)->m_pEntry->Stamp();
        const auto key = [](const CStamp& s) {
            // Packs the date into one number in which the year outweighs the month and the month
            // the day, as long as month and day stay below 100.
            return s[STAMP_YEAR] * 10000 + s[STAMP_MONTH] * 100 + s[STAMP_DAY];
        };
        EXPECT_GE(key(upper), key(lower)) << i;
    }
}

TEST(ExpandGroupTest, NewMessageLinesShowTheEnvelope) {
    CGroupFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    const CEntryIndex index(f.store.Entries(), NoPump());
    f.OpenAnn(index);
    ASSERT_EQ(
        ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, f.beforeSort),
        1);
    EXPECT_EQ(RowAt(f.list, 2).ids.back(), IDB_MESSAGE);
}

// --- The whole tree ----------------------------------------------------------

// Every line of the list opened top to bottom, as "depth text" lines.
V OpenEveryLine(CMessageList& list, const CEntryIndex& index) {
    V lines;
    // GetCount is asked again on each pass because the loop grows the list it walks. Opening line
    // i puts its new lines right below it, so they come next and are opened in turn. Messages add
    // nothing, so the walk ends.
    for (int i = 0; i < list.GetCount(); ++i) {
        CListLine& line = *list.GetItemData(i);
        int depth = 2;
        if (line.m_nKind == LINE_CORRESPONDENT) {
            // The line must still be closed when it is reached, so the list has to come in freshly
            // filled.
            depth = 0;
            (void)ExpandCorrespondent(list, line, index);
        } else if (line.m_nKind != LINE_MESSAGE) {
            depth = 1;
            (void)ExpandGroup(list, line, index, {}, NoPump(), [] {});
        }
        // The line is read after it was opened, through a reference taken before, so opening must
        // leave the line itself in place.
        lines.push_back(std::to_string(depth) + " " + line.m_strText);
    }
    return lines;
}

TEST(OpenTreeTest, OpeningEveryLineGivesTheOpenTreeOfTheExporter) {
    CEntryStore store;
    store.Add({"Bob", {"Ann"}, 1996, 8, 15, "to Ann"});
    store.Add({"Ann", {"Bob", "Cy"}, 1995, 8, 15, "first"});
    store.Add({"Ann", {"Bob"}, 1995, 8, 15, "same day, later"});
    store.Add({"ann", {"Ann"}, 2000, 1, 3, "year 2000"});
    store.Add({"Cy", {}, 1994, 3, 1, "to nobody"});
    store.Add({"Ann", {"Ren\xE9"}, 1990, 1, 1, "oldest"});
    const CEntryIndex index(store.Entries(), NoPump());
    CMessageList list;
    FillCorrespondents(list, index, NoPump());

    V tree;
    // This side is built from the entries without the index or the list, so a mistake in either
    // shows up as a difference in depth, text or order.
    for (const CTreeLine& line : BuildOpenTree(store.Entries()))
        tree.push_back(std::to_string(line.m_nDepth) + " " + line.m_strText);
    EXPECT_EQ(OpenEveryLine(list, index), tree);
    // Five correspondents, seven groups and eleven messages make 23. Each of the six messages
    // stands once below its sender, and the five with a recipient once more below the first one.
    // The fixed number also keeps two equally incomplete trees from passing as equal.
    EXPECT_EQ(tree.size(), 23U);
}

} // namespace
