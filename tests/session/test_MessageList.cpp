// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "LineGlyphs.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "MessageList.h"
#include "ResourceIds.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// The browser's tree as the bitmap rows derived from its lines show it:
// inserting, removing, collapsing and the small queries.

namespace {

// The three ids are the box, the folder and the icon, from left to right. Opening a correspondent
// swaps the first two (plus to minus, closed to open folder) and leaves the icon. A correspondent
// has depth 0, so its box is the first bitmap and no prefix stands before it.
const CRow kCollapsedCorrespondent{IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON};
const CRow kExpandedCorrespondent{IDB_MINUS_ROOT, IDB_FOLDER_OPEN, IDB_PERSON};

// --- Inserting ---------------------------------------------------------------

TEST(MessageListInsertTest, WorkedExampleRowByRow) {
    // The expected table is the tree from top to bottom. In the two message rows IDB_VLINE is the
    // line running past them from "Mail from" down to "Mail sent to", which is why the corner
    // under "first message" does not end it. The first column is IDB_BLANK although Bob follows
    // Ann: top-level lines are not joined to each other.
    CMessageList list;
    const CWorkedExample example(list);

    ASSERT_EQ(list.GetCount(), 6);
    const struct {
        const char* text;
        CRow row;
        // Index of the parent line in the list, or -1 for a top-level line.
        int parent;
        ELineKind kind;
    } expected[] = {
        {"Ann", kExpandedCorrespondent, -1, LINE_CORRESPONDENT},
        {"Mail from Ann:", {IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}, 0, LINE_FROM},
        {"second message", {IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE}, 1, LINE_MESSAGE},
        {"first message", {IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}, 1, LINE_MESSAGE},
        {"Mail sent to Ann:",
         {IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_LEFT},
         0,
         LINE_SENT_TO},
        {"Bob", kCollapsedCorrespondent, -1, LINE_CORRESPONDENT},
    };
    // The count asserted above must hold before this loop, since it reads list positions 0 to 5
    // without another check.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(TextAt(list, i), expected[i].text);
        EXPECT_EQ(RowAt(list, i), expected[i].row);
        EXPECT_EQ(ParentAt(list, i), expected[i].parent);
        EXPECT_EQ(list.GetItemData(i)->m_nKind, expected[i].kind);
    }
    // The pointers are compared as well as the texts: the objects the fixture handed out must be
    // the very ones the list holds, because later tests use them to find lines and to name
    // parents.
    EXPECT_EQ(list.GetItemData(0), example.ann);
    EXPECT_EQ(list.GetItemData(1), example.from);
    EXPECT_EQ(list.GetItemData(2), example.second);
    EXPECT_EQ(list.GetItemData(3), example.first);
    EXPECT_EQ(list.GetItemData(4), example.sentTo);
    EXPECT_EQ(list.GetItemData(5), example.bob);
}

// "Zed" goes in first so that the position of "Ann" tells something: she lands at index 1, so a
// top-level line is appended, neither sorted by name nor put on top as a child would be.
TEST(MessageListInsertTest, TopLevelLineRow) {
    // Where the text of these rows stands: GlyphDelegateTest.
    const struct {
        const char* name;
        // Zero means that the line has no icon, so its row ends one bitmap earlier; a plain line
        // without an icon has an empty row.
        std::uint16_t icon;
        bool isFolder;
        CRow row;
    } cases[] = {
        {"folder with the person icon", IDB_PERSON, true, kCollapsedCorrespondent},
        {"folder without an icon", 0, true, {IDB_PLUS_ROOT, IDB_FOLDER_CLOSED}},
        {"plain line with an icon", IDB_MESSAGE, false, {IDB_MESSAGE}},
        {"plain line without an icon", 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageList list;
        AddCorrespondent(list, "Zed");
        auto line = NewLine(LINE_CORRESPONDENT);
        // The pointer is taken before the line is moved into the list, as the unique owner is
        // empty afterwards. It stays good for the checks below because the list keeps the same
        // object.
        CListLine* raw = line.get();
        EXPECT_TRUE(InsertOne(list, {"Ann", c.icon, c.isFolder, std::move(line)}, nullptr));
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetItemData(1), raw); // at the end
        EXPECT_EQ(RowAt(list, 1), c.row);
        EXPECT_EQ(TextAt(list, 1), "Ann");
        EXPECT_EQ(raw->m_pParent, nullptr);
        EXPECT_EQ(raw->m_nKind, LINE_CORRESPONDENT); // the caller's kind stays
    }
}

// Bob is the last correspondent and has one group, so nothing runs past the message on the left:
// its row is two blanks, then the corner and the icon. The group is checked twice, closed before
// it has a child and open after the message goes in.
TEST(MessageListInsertTest, ChildOfTheLastLineGetsBlankPrefixOnly) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    CListLine& bob = AddCorrespondent(list, "Bob");
    CListLine& from = AddGroup(list, bob, LINE_FROM);
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_RIGHT}));
    AddMessage(list, from, "only message");
    ASSERT_EQ(list.GetCount(), 4);
    // Bob's box was opened by the insertion of his group; no separate call expands a parent.
    EXPECT_EQ(RowAt(list, 1), kExpandedCorrespondent);
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
    EXPECT_EQ(RowAt(list, 3), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
}

TEST(MessageListInsertTest, MessagesOfTheLowerGroupGetBlankPrefix) {
    // Under "Mail sent to", the last group, nothing passes by on the left.
    CMessageList list;
    // Ann's groups are "Mail from" at 1 and "Mail sent to" at 4, so the new message goes in at 5
    // and pushes Bob from 5 to 6.
    const CWorkedExample example(list);
    AddMessage(list, *example.sentTo, "sent");
    ASSERT_EQ(list.GetCount(), 7);
    EXPECT_EQ(TextAt(list, 5), "sent");
    EXPECT_EQ(RowAt(list, 4), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_LEFT}));
    EXPECT_EQ(RowAt(list, 5), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 6), kCollapsedCorrespondent);
}

// A new child goes directly below its parent and so above the older ones. The newcomer therefore
// has a sibling below it and gets the tee, while the older line keeps its corner and its whole
// row, and only its index changes, from 2 to 3.
TEST(MessageListInsertTest, SecondChildGetsTeeAndLeavesTheOlderCorner) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    CListLine& older = AddMessage(list, from, "older");
    const CRow olderRow = RowAt(list, 2);
    EXPECT_EQ(olderRow, (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));

    CListLine& newer = AddMessage(list, from, "newer");
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetItemData(2), &newer);
    EXPECT_EQ(list.GetItemData(3), &older);
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_BLANK, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 3), olderRow);
    EXPECT_EQ(newer.m_pParent, &from);
}

// Since each insertion lands right under the parent, "1", "2", "3", "4" read "4", "3", "2", "1"
// from the top. Callers that want the newest message first must insert the oldest first. Only the
// first one inserted, now the lowest, has the corner.
TEST(MessageListInsertTest, ChildrenStandInTheReverseOrderOfInsertion) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    for (const char* text : {"1", "2", "3", "4"})
        AddMessage(list, from, text);
    ASSERT_EQ(list.GetCount(), 6);
    const char* texts[] = {"4", "3", "2", "1"};
    const std::uint16_t nodes[] = {IDB_TEE, IDB_TEE, IDB_TEE, IDB_CORNER};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(TextAt(list, 2 + i), texts[i]);
        EXPECT_EQ(RowAt(list, 2 + i), (CRow{IDB_BLANK, IDB_BLANK, nodes[i], IDB_MESSAGE}));
    }
}

// A refused insertion must leave no trace: the count grows by one for the plain top-level line
// alone, and the row of the message that was offered as a parent is unchanged.
TEST(MessageListInsertTest, UnderALineThatIsNoFolderInsertsNothing) {
    CMessageList list;
    const CWorkedExample example(list);
    const int count = list.GetCount();
    const CRow secondRow = RowAt(list, 2);

    // A message line has a tee, not a box: it takes no children.
    EXPECT_FALSE(
        InsertOne(list, {"child", IDB_MESSAGE, false, NewLine(LINE_MESSAGE)}, example.second));
    // Neither does a line with no node at all.
    auto plain = NewLine(LINE_MESSAGE);
    // The raw pointer is needed later as the parent of the refused child, after ownership has
    // passed to the list.
    CListLine* plainLine = plain.get();
    EXPECT_TRUE(InsertOne(list, {"plain", IDB_MESSAGE, false, std::move(plain)}, nullptr));
    EXPECT_FALSE(InsertOne(list, {"child", IDB_MESSAGE, false, NewLine(LINE_MESSAGE)}, plainLine));

    EXPECT_EQ(list.GetCount(), count + 1);
    EXPECT_EQ(RowAt(list, 2), secondRow);
}

// The example adds groups and messages without any call to expand, so the open boxes checked here
// come from the insertions themselves.
TEST(MessageListInsertTest, InsertingMarksTheParentExpanded) {
    CMessageList list;
    const CWorkedExample example(list);
    // A group below the top level opens its box into IDB_MINUS, the
    // correspondent into IDB_MINUS_ROOT; both show the open folder.
    EXPECT_EQ(RowAt(list, 0), kExpandedCorrespondent);
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
}

// --- InsertChildLines: the same as one line at a time ------------------------

struct CChild {
    // A child is kept as plain values because a CNewLine owns its line and can be inserted only
    // once, while the comparison needs the same children for two lists.
    std::string text;
    std::uint16_t icon;
    bool isFolder;
    ELineKind kind;
};

// Rows, texts, parents (as indices), kinds and order of every line.
struct CLineSnapshot {
    CRow row;
    std::string text;
    // An index rather than a pointer: two lists built alike hold different objects, and only
    // positions can be compared between them.
    int parent;
    ELineKind kind;
    friend bool operator==(const CLineSnapshot&, const CLineSnapshot&) = default;
};
// GoogleTest finds this function by its name and argument type and uses it to print a snapshot
// when a comparison fails.
void PrintTo(const CLineSnapshot& line, std::ostream* out) {
    *out << '"' << line.text << "\" ";
    PrintTo(line.row, out);
    *out << " parent " << line.parent << " kind " << line.kind;
}

std::vector<CLineSnapshot> Snapshot(const CMessageList& list) {
    std::vector<CLineSnapshot> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(
            {RowAt(list, i), TextAt(list, i), ParentAt(list, i), list.GetItemData(i)->m_nKind});
    return lines;
}

// The same fixture twice: Ann, Bob (expanded, with a "Mail sent to" group
// that has one message), Cy; lines follow every parent used.
struct CEquivalenceFixture {
    // The pointers below belong to lines of this one list, so each list under comparison needs a
    // fixture of its own and a parent picked from that fixture.
    CMessageList list;
    CListLine* ann;
    CListLine* bob;
    CListLine* bobSentTo;
    CListLine* cy;

    // From the top the lines are Ann 0, Bob 1, "Mail sent to Bob:" 2, "earlier message" 3 and Cy
    // 4. Bob's group is added after Cy and still lands under Bob, as a child is placed by its
    // parent and not at the end of the list.
    CEquivalenceFixture() {
        ann = &AddCorrespondent(list, "Ann");
        bob = &AddCorrespondent(list, "Bob");
        cy = &AddCorrespondent(list, "Cy");
        bobSentTo = &AddGroup(list, *bob, LINE_SENT_TO);
        AddMessage(list, *bobSentTo, "earlier message");
    }
};

// Each call makes new line objects of the given kinds, in the order given. That order matters: the
// last element ends up directly under the parent, as it does when the children are inserted
// singly.
std::vector<CNewLine> NewLines(const std::vector<CChild>& children) {
    std::vector<CNewLine> lines;
    for (const auto& child : children)
        lines.push_back({child.text, child.icon, child.isFolder, NewLine(child.kind)});
    return lines;
}

// Puts children under the parent that parentOf picks (and may add first) in two
// lists made alike: one by one, and at once with InsertChildLines. The lists
// must come out the same.
void ExpectSameAsOneByOne(const std::function<CListLine*(CEquivalenceFixture&)>& parentOf,
                          const std::vector<CChild>& children) {
    // The parent is picked separately in each fixture, and parentOf may add lines while doing so.
    // An ASSERT that fails here returns from this helper only, not from the test that called it.
    CEquivalenceFixture oneByOne;
    CListLine* parent = parentOf(oneByOne);
    for (const auto& child : children) {
        ASSERT_TRUE(InsertOne(
            oneByOne.list, {child.text, child.icon, child.isFolder, NewLine(child.kind)}, parent));
    }
    CEquivalenceFixture batch;
    parent = parentOf(batch);
    CRecordingObserver observer;
    // The observer is attached after parentOf has prepared the list, so that only the calls made
    // by InsertChildLines are recorded.
    batch.list.SetObserver(&observer);
    // New lines go in below the parent, so its index is the same before and after. With Ann at 0
    // and two groups, the expected call is "about to insert 1 +2"; with Bob at 1 and one group it
    // is "about to insert 2 +1".
    const int parentIndex = batch.list.FindLine(parent);
    ASSERT_TRUE(batch.list.InsertChildLines(NewLines(children), parent));

    EXPECT_EQ(Snapshot(batch.list), Snapshot(oneByOne.list));
    // One move of the following lines, all new lines directly below the parent.
    EXPECT_EQ(Structural(observer.m_calls),
              (std::vector<std::string>{"about to insert " + std::to_string(parentIndex + 1) +
                                            " +" + std::to_string(children.size()),
                                        "inserted"}));
}

TEST(MessageListInsertChildLinesTest, CorrespondentWithLinesAfterItAsOneByOne) {
    // Ann, followed by Bob: both groups, "Mail sent to" first.
    ExpectSameAsOneByOne([](CEquivalenceFixture& f) { return f.ann; },
                         {{SentToLineText("Ann"), IDB_ARROW_LEFT, true, LINE_SENT_TO},
                          {FromLineText("Ann"), IDB_ARROW_RIGHT, true, LINE_FROM}});
}

TEST(MessageListInsertChildLinesTest, ExpandedCorrespondentWithLinesAfterItAsOneByOne) {
    // Bob already has his "Mail sent to" group open with a message; Cy follows.
    ExpectSameAsOneByOne([](CEquivalenceFixture& f) { return f.bob; },
                         {{FromLineText("Bob"), IDB_ARROW_RIGHT, true, LINE_FROM}});
}

TEST(MessageListInsertChildLinesTest, GroupWithLinesAfterItAsOneByOne) {
    // Ann's "Mail from" group, with her "Mail sent to" group and Bob below.
    ExpectSameAsOneByOne(
        [](CEquivalenceFixture& f) {
            // "Mail sent to" is added first so that "Mail from" stands above it. The messages
            // inserted under "Mail from" then need the vertical line leading on to the lower
            // group, which the batch must draw as the single insertions do.
            AddGroup(f.list, *f.ann, LINE_SENT_TO);
            return &AddGroup(f.list, *f.ann, LINE_FROM);
        },
        {{"03/01/94 oldest", IDB_MESSAGE, false, LINE_MESSAGE},
         {"02/02/95 middle", IDB_MESSAGE, false, LINE_MESSAGE},
         {"08/15/95 newest", IDB_MESSAGE, false, LINE_MESSAGE}});
}

TEST(MessageListInsertChildLinesTest, LastGroupBeforeTheNextCorrespondentAsOneByOne) {
    // The group already holds "earlier message". The two new lines go in above it at index 3, both
    // as tees, and the older message must keep the corner.
    ExpectSameAsOneByOne(
        [](CEquivalenceFixture& f) { return f.bobSentTo; },
        {{"1", IDB_MESSAGE, false, LINE_MESSAGE}, {"2", IDB_MESSAGE, false, LINE_MESSAGE}});
}

TEST(MessageListInsertChildLinesTest, ChildOfTheLastLineAsOneByOne) {
    // Cy is at index 4, the end of the list, so the batch is inserted at 5 with no line to move.
    ExpectSameAsOneByOne([](CEquivalenceFixture& f) { return f.cy; },
                         {{SentToLineText("Cy"), IDB_ARROW_LEFT, true, LINE_SENT_TO},
                          {FromLineText("Cy"), IDB_ARROW_RIGHT, true, LINE_FROM}});
}

TEST(MessageListInsertChildLinesTest, UnderALineThatIsNoFolderInsertsNothing) {
    // The batch is refused as a whole, as a single insertion is: the answer is false and the six
    // lines of the example remain.
    CMessageList list;
    const CWorkedExample example(list);
    std::vector<CNewLine> lines;
    lines.push_back({"child", IDB_MESSAGE, false, NewLine(LINE_MESSAGE)});
    EXPECT_FALSE(list.InsertChildLines(std::move(lines), example.first));
    EXPECT_EQ(list.GetCount(), 6);
}

// Unlike children, top-level lines keep the order in which they are given, since each is appended.
// All calls are compared here, without the Structural filter: there is no parent to redraw, so the
// insertion must be the only thing announced.
TEST(MessageListInsertTopLevelLinesTest, SameAsOneByOneAtOnce) {
    CMessageList oneByOne;
    AddCorrespondent(oneByOne, "Ann");
    AddCorrespondent(oneByOne, "Bob");
    AddCorrespondent(oneByOne, "Cy");

    CMessageList batch;
    CRecordingObserver observer;
    batch.SetObserver(&observer);
    std::vector<CNewLine> lines;
    for (const char* name : {"Ann", "Bob", "Cy"})
        lines.push_back({name, IDB_PERSON, true, NewLine(LINE_CORRESPONDENT)});
    batch.InsertTopLevelLines(std::move(lines));

    EXPECT_EQ(Snapshot(batch), Snapshot(oneByOne));
    EXPECT_EQ(observer.m_calls, (std::vector<std::string>{"about to insert 0 +3", "inserted"}));
}

// --- Deleting ----------------------------------------------------------------

TEST(MessageListDeleteTest, OnlyMessageThenItsGroupThatWasTheOnlyGroup) {
    // Ann only sent mail: one group with one message; Bob follows.
    CMessageList list;
    // RemoveLine answers true when the line removed was the only child of its parent. A caller can
    // take that as the sign that the parent, directly above, is now empty; the parent itself is
    // not removed.
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    AddMessage(list, from, "only");
    ASSERT_EQ(list.GetCount(), 4);

    EXPECT_TRUE(RemoveLine(list, 2)); // the group has lost its only child
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(TextAt(list, 1), "Mail from Ann:");
    EXPECT_TRUE(RemoveLine(list, 1)); // the correspondent has lost its only group
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(RemoveLine(list, 0)); // a top-level line never
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(TextAt(list, 0), "Bob");
}

// After the message is gone, the empty group at 1 still has a sibling, so its removal answers
// false and Ann would stay. The sibling's row must not change: it was the last group before and
// still is.
TEST(MessageListDeleteTest, OnlyMessageOfTheUpperGroupThenTheGroupWithASiblingBelow) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    AddGroup(list, ann, LINE_SENT_TO);
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    AddMessage(list, from, "only");
    // Ann, Mail from, only, Mail sent to, Bob

    EXPECT_TRUE(RemoveLine(list, 2));
    EXPECT_FALSE(RemoveLine(list, 1)); // "Mail sent to" is still there
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(TextAt(list, 1), "Mail sent to Ann:");
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_LEFT}));
}

// The sibling now stands above the removed group. Looking only at the line below would find Bob
// and take the group for an only child, so both directions have to count.
TEST(MessageListDeleteTest, OnlyMessageOfTheLowerGroupThenTheGroupWithASiblingAbove) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CListLine& sentTo = AddGroup(list, ann, LINE_SENT_TO);
    AddGroup(list, ann, LINE_FROM);
    AddMessage(list, sentTo, "only");
    // Ann, Mail from, Mail sent to, only, Bob

    EXPECT_TRUE(RemoveLine(list, 3));
    EXPECT_FALSE(RemoveLine(list, 2)); // "Mail from" stands above it
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(TextAt(list, 1), "Mail from Ann:");
    EXPECT_EQ(TextAt(list, 2), "Bob");
}

TEST(MessageListDeleteTest, LastChildBelowASiblingMakesTheSiblingTheCorner) {
    CMessageList list;
    const CWorkedExample example(list);
    CRecordingObserver observer;
    // The removal is announced as one line at index 3. The sibling above it changes its tee to a
    // corner without being removed and inserted again.
    list.SetObserver(&observer);

    EXPECT_FALSE(RemoveLine(list, 3)); // "first message", the corner
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetItemData(2), example.second);
    // The vertical line stays, since "Mail sent to" still follows the group; only the node turns
    // from tee to corner.
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
    EXPECT_EQ(Structural(observer.m_calls),
              (std::vector<std::string>{"about to remove 3 +1", "removed"}));

    // The remaining message is now the only child.
    EXPECT_TRUE(RemoveLine(list, 2));
    EXPECT_EQ(list.GetCount(), 4);
}

// The removed line was a tee with the corner below it. "first message" moves up from 3 to 2 with
// the row it had, and the group stays open because it still has a child.
TEST(MessageListDeleteTest, FirstOfSeveralChildrenChangesNothingElse) {
    CMessageList list;
    const CWorkedExample example(list);
    EXPECT_FALSE(RemoveLine(list, 2)); // "second message", a tee with a sibling below
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetItemData(2), example.first);
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
}

// Index 3 is the message "2". The tee above it still has "1" below, and "1" is still the last
// child, so neither row has a reason to change.
TEST(MessageListDeleteTest, MiddleChildLeavesItsNeighboursAlone) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    for (const char* text : {"1", "2", "3"})
        AddMessage(list, from, text);
    // Ann, Mail from, 3 (tee), 2 (tee), 1 (corner)
    EXPECT_FALSE(RemoveLine(list, 3));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_BLANK, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 3), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
}

// There is no line after the removed one to compare depths with, so the end of the list must count
// as the end of the siblings. The same holds a second time, when the empty group has become the
// last line.
TEST(MessageListDeleteTest, LastLineOfTheListCountsAsHavingNoFollowingSibling) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    CListLine& bob = AddCorrespondent(list, "Bob");
    CListLine& from = AddGroup(list, bob, LINE_FROM);
    AddMessage(list, from, "only");
    // Ann, Bob, Mail from Bob, only: the message is the list's last line.
    EXPECT_TRUE(RemoveLine(list, 3));
    EXPECT_TRUE(RemoveLine(list, 2)); // now the group is the last line
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(TextAt(list, 1), "Bob");
}

// A top-level line has no parent that could be left empty, so the answer is false whether it is
// the last line, the first or has neighbours on both sides.
TEST(MessageListDeleteTest, TopLevelLinesAnswerFalse) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    AddCorrespondent(list, "Cy");
    EXPECT_FALSE(RemoveLine(list, 2)); // last line
    EXPECT_FALSE(RemoveLine(list, 0)); // first line
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(TextAt(list, 0), "Bob");
    EXPECT_EQ(RowAt(list, 0), kCollapsedCorrespondent);
}

// Many lines removed at once against the same removal of each dead line
// alone in turn from the top (the parent of a removed only child going
// next), on a tree of expanded and collapsed lines. The rows, the texts, the
// selection and the line a range starts from must come out the same.
struct CDeleteLinesCase {
    const char* name;
    // The texts of the lines to remove; both ways of removing select lines by text.
    std::vector<std::string> dead;
    // Whether a parent that loses its last child goes too, up to and including the correspondent.
    bool withParents;
    // The line that is selected and also starts the range. Some cases remove this very line, so
    // that the fate of a lost selection is compared as well.
    std::string selected;
};

// Ann: both groups open, three messages sent to her and two from her; Bob
// closed; Cy: one group open with one message; Dee: her "Mail sent to"
// group open with two messages, her "Mail from" group closed.
void BuildDeleteTree(CMessageList& list) {
    // Since later children go on top, the lines are Ann 0, "Mail sent to" 1, a1 to a3 at 2 to 4,
    // "Mail from" 5, a4 and a5 at 6 and 7, Bob 8, Cy 9, her group 10, c1 11, Dee 12, "Mail sent
    // to" 13, d1 and d2 at 14 and 15, and "Mail from" 16.
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CListLine& cy = AddCorrespondent(list, "Cy");
    CListLine& dee = AddCorrespondent(list, "Dee");
    CListLine& annFrom = AddGroup(list, ann, LINE_FROM);
    CListLine& annSentTo = AddGroup(list, ann, LINE_SENT_TO);
    for (const char* text : {"a3", "a2", "a1"})
        AddMessage(list, annSentTo, text);
    for (const char* text : {"a5", "a4"})
        AddMessage(list, annFrom, text);
    AddMessage(list, AddGroup(list, cy, LINE_FROM), "c1");
    AddGroup(list, dee, LINE_FROM);
    CListLine& deeSentTo = AddGroup(list, dee, LINE_SENT_TO);
    for (const char* text : {"d2", "d1"})
        AddMessage(list, deeSentTo, text);
}

// The plain model that DeleteLines is measured against. The index does not advance after a
// removal, because the next line has moved into the freed place.
void DeleteOneByOne(CMessageList& list, const CDeleteLinesCase& c) {
    for (int i = 0; i < list.GetCount();) {
        if (std::find(c.dead.begin(), c.dead.end(), TextAt(list, i)) == c.dead.end()) {
            ++i;
            continue;
        }
        if (!c.withParents) {
            (void)RemoveLine(list, i);
            continue;
        }
        // True means the parent is now childless, and a parent without children stands directly
        // above, so stepping back by one reaches it. For c1 at 11 the loop removes 11, then the
        // group at 10, then Cy at 9, where a top-level line answers false and ends it. Index 9 is
        // then Dee, and the scan goes on from there.
        while (RemoveLine(list, i))
            --i;
    }
}

TEST(MessageListDeleteLinesTest, SameAsEachLineAloneInTurn) {
    const CDeleteLinesCase cases[] = {
        {"a middle message", {"a2"}, true, "a3"},
        {"the last message below a sibling", {"a3"}, true, "a3"},
        {"a whole group, the other one stays", {"a1", "a2", "a3"}, true, "Dee"},
        {"every message of a correspondent", {"a1", "a2", "a3", "a4", "a5"}, true, "a4"},
        {"the only message of the only group", {"c1"}, true, "Dee"},
        {"messages spread over the list", {"a1", "a5", "c1", "d2"}, true, "d1"},
        {"every message", {"a1", "a2", "a3", "a4", "a5", "c1", "d1", "d2"}, true, "Bob"},
        {"a closed group below an open one", {FromLineText("Dee")}, false, "d2"},
        // As the browser removes a correspondent: with every line it shows.
        {"top-level lines with the lines they show",
         {"Ann", FromLineText("Ann"), SentToLineText("Ann"), "a1", "a2", "a3", "a4", "a5", "Bob"},
         false,
         "Cy"},
        {"nothing", {}, true, "a1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageList oneByOne;
        CMessageList atOnce;
        // Both lists get the same tree, selection and anchor before anything is removed, so a
        // difference afterwards can only come from the way of removing.
        for (CMessageList* list : {&oneByOne, &atOnce}) {
            BuildDeleteTree(*list);
            list->SetCurSel(list->FindLine(&LineNamed(*list, c.selected)));
            list->SetAnchor(list->GetCurSel());
        }
        DeleteOneByOne(oneByOne, c);
        atOnce.DeleteLines(
            [&c](const CListLine& line) {
                return std::find(c.dead.begin(), c.dead.end(), line.m_strText) != c.dead.end();
            },
            c.withParents);

        EXPECT_EQ(Snapshot(atOnce), Snapshot(oneByOne));
        EXPECT_EQ(atOnce.GetCurSel(), oneByOne.GetCurSel());
        // Compared apart from the selected index, because the same index can result whether the
        // selected line survived or was removed.
        EXPECT_EQ(atOnce.LostSelection(), oneByOne.LostSelection());
        EXPECT_EQ(atOnce.Anchor(), oneByOne.Anchor());
    }
}

// The runs are announced from the bottom up: Cy at 9 with her group and c1, then a3 at 4. In that
// order the first removal does not shift the index of the second, and each run costs one move of
// the lines below it.
TEST(MessageListDeleteLinesTest, MovesTheLinesOncePerRunAndRedrawsTheNewCorner) {
    CMessageList list;
    BuildDeleteTree(list);
    CRecordingObserver observer;
    list.SetObserver(&observer);
    // a3 and c1 with Cy's group and Cy: two runs; a2 becomes the corner.
    const int a2 = list.FindLine(&LineNamed(list, "a2"));
    list.DeleteLines(
        [](const CListLine& line) { return line.m_strText == "a3" || line.m_strText == "c1"; },
        true);
    EXPECT_EQ(Structural(observer.m_calls),
              (std::vector<std::string>{"about to remove 9 +3", "removed", "about to remove 4 +1",
                                        "removed"}));
    // Looked for in the unfiltered calls, since Structural drops "changed". Without this call the
    // view would keep showing a tee with nothing below it.
    EXPECT_NE(std::find(observer.m_calls.begin(), observer.m_calls.end(),
                        "changed " + std::to_string(a2)),
              observer.m_calls.end());
}

// --- Collapsing --------------------------------------------------------------

TEST(MessageListCollapseTest, MessageAndCollapsedLinesChangeNothing) {
    // The indices are those of the worked example: the two messages at 2 and 3, the closed "Mail
    // sent to" at 4 and Bob at 5.
    const struct {
        const char* name;
        int selected;
    } cases[] = {
        {"message with a later sibling", 2},
        {"last message", 3},
        {"collapsed group", 4},
        {"collapsed correspondent", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageList list;
        const CWorkedExample example(list);
        const auto before = Snapshot(list);
        list.SetCurSel(c.selected);
        CRecordingObserver observer;
        // Attached after the selection is set, so an empty record shows that the refused collapse
        // itself announced nothing.
        list.SetObserver(&observer);
        EXPECT_FALSE(list.Collapse(list.GetCurSel()));
        EXPECT_EQ(Snapshot(list), before);
        EXPECT_EQ(list.GetCurSel(), c.selected);
        EXPECT_TRUE(observer.m_calls.empty());
    }
}

// Both messages go and the lines below move up by two, "Mail sent to" from 4 to 2 and Bob from 5
// to 3. Ann stays open, as collapsing a group does not touch its parent.
TEST(MessageListCollapseTest, ExpandedGroupLosesItsMessagesOnly) {
    CMessageList list;
    const CWorkedExample example(list);
    list.SetCurSel(1);
    EXPECT_TRUE(list.Collapse(list.GetCurSel()));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetItemData(1), example.from);
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_RIGHT}));
    EXPECT_EQ(list.GetItemData(2), example.sentTo);
    EXPECT_EQ(list.GetItemData(3), example.bob);
    EXPECT_EQ(RowAt(list, 0), kExpandedCorrespondent);
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST(MessageListCollapseTest, ExpandedCorrespondentStopsAtTheNextCorrespondent) {
    CMessageList list;
    const CWorkedExample example(list);
    // Eight lines in all: Ann, "Mail from", two messages, "Mail sent to", "sent", Bob and Cy. The
    // five between Ann and Bob must go in a single removal, open groups included.
    AddMessage(list, *example.sentTo, "sent"); // both groups open now
    AddCorrespondent(list, "Cy");
    CRecordingObserver observer;
    list.SetObserver(&observer);
    list.SetCurSel(0);
    // Drops whatever setting the selection may have reported, so that the record covers the
    // collapse alone.
    observer.m_calls.clear();

    EXPECT_TRUE(list.Collapse(list.GetCurSel()));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(RowAt(list, 0), kCollapsedCorrespondent);
    EXPECT_EQ(list.GetItemData(1), example.bob);
    EXPECT_EQ(TextAt(list, 2), "Cy");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(Structural(observer.m_calls),
              (std::vector<std::string>{"about to remove 1 +5", "removed"}));
}

// Bob is the last top-level line, so no line of his depth or above follows to stop the removal; it
// has to end with the list, taking both groups and the message.
TEST(MessageListCollapseTest, ExpandedLastLineRemovesToTheEnd) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    CListLine& bob = AddCorrespondent(list, "Bob");
    AddGroup(list, bob, LINE_SENT_TO);
    CListLine& from = AddGroup(list, bob, LINE_FROM);
    AddMessage(list, from, "1");
    list.SetCurSel(1);
    EXPECT_TRUE(list.Collapse(list.GetCurSel()));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(RowAt(list, 1), kCollapsedCorrespondent);
}

TEST(MessageListCollapseTest, ExpandedLineWithoutChildrenKeepsItsNextSibling) {
    // Decided: only deeper lines go, even when the expanded line has lost
    // all its children (a removal without its parents).
    CMessageList list;
    const CWorkedExample example(list);
    AddMessage(list, *example.sentTo, "sent");
    // Ann, Mail from, second, first, Mail sent to, sent, Bob
    ASSERT_FALSE(RemoveLine(list, 3));
    ASSERT_TRUE(RemoveLine(list, 2));
    // Ann, Mail from (still open, no child), Mail sent to, sent, Bob
    list.SetCurSel(1);
    // The line below is at the same depth, so there is nothing to remove and the count stays at
    // five. The answer is still true, because the group's box and folder change from open to
    // closed.
    EXPECT_TRUE(list.Collapse(list.GetCurSel()));
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_RIGHT}));
    EXPECT_EQ(list.GetItemData(2), example.sentTo);
    EXPECT_EQ(TextAt(list, 3), "sent");

    // A correspondent whose only group is gone keeps the next correspondent.
    CMessageList other;
    CListLine& ann = AddCorrespondent(other, "Ann");
    AddCorrespondent(other, "Bob");
    AddGroup(other, ann, LINE_FROM);
    ASSERT_TRUE(RemoveLine(other, 1));
    other.SetCurSel(0);
    EXPECT_TRUE(other.Collapse(other.GetCurSel()));
    ASSERT_EQ(other.GetCount(), 2);
    EXPECT_EQ(RowAt(other, 0), kCollapsedCorrespondent);
    EXPECT_EQ(TextAt(other, 1), "Bob");
}

// Only Ann's line is reused; her groups and messages are made anew, in the reverse of the order in
// which they are to stand. The snapshots can be equal all the same because they hold parents as
// indices, not addresses.
TEST(MessageListCollapseTest, ReopeningAfterCollapseBuildsTheSameRows) {
    CMessageList list;
    const CWorkedExample example(list);
    const auto before = Snapshot(list);
    list.SetCurSel(0);
    ASSERT_TRUE(list.Collapse(list.GetCurSel()));
    AddGroup(list, *example.ann, LINE_SENT_TO);
    CListLine& from = AddGroup(list, *example.ann, LINE_FROM);
    AddMessage(list, from, "first message");
    AddMessage(list, from, "second message");
    EXPECT_EQ(Snapshot(list), before);
}

// --- Queries -----------------------------------------------------------------

TEST(MessageListQueryTest, FindLine) {
    CMessageList list;
    const CWorkedExample example(list);
    EXPECT_EQ(list.FindLine(example.ann), 0);
    EXPECT_EQ(list.FindLine(example.first), 3);
    EXPECT_EQ(list.FindLine(example.bob), 5);
    // A line that was never put in the list is answered with -1, not with an error.
    CListLine stranger;
    EXPECT_EQ(list.FindLine(&stranger), -1);

    // Lines move below inserted lines.
    AddMessage(list, *example.sentTo, "sent");
    // Positions must be looked up again after each change. Bob goes from 5 to 6 when "sent" is
    // inserted at 5, then to 4 when the two messages of "Mail from" are collapsed.
    EXPECT_EQ(list.FindLine(example.bob), 6);
    EXPECT_EQ(list.FindLine(example.sentTo), 4);
    list.SetCurSel(1);
    ASSERT_TRUE(list.Collapse(list.GetCurSel()));
    EXPECT_EQ(list.FindLine(example.bob), 4);
    EXPECT_EQ(list.FindLine(example.sentTo), 2);
}

// A line's depth is also the number of prefix bitmaps before its node. "second message" has depth
// 2, and index 2 of its row, after the blank and the vertical line, is the tee. Code that looks
// for the box or connector in a row can rely on this.
TEST(MessageListQueryTest, DepthIsTheNodeColumn) {
    CMessageList list;
    const CWorkedExample example(list);
    const struct {
        const CListLine* line;
        int column;
    } cases[] = {
        {example.ann, 0},   {example.from, 1},   {example.second, 2},
        {example.first, 2}, {example.sentTo, 1}, {example.bob, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line->m_strText);
        EXPECT_EQ(c.line->m_nDepth, c.column);
        const CRow row(LineGlyphs(*c.line));
        const auto node = row.ids.at(static_cast<std::size_t>(c.column));
        EXPECT_TRUE(node == IDB_PLUS_ROOT || node == IDB_MINUS_ROOT || node == IDB_PLUS ||
                    node == IDB_MINUS || node == IDB_TEE || node == IDB_CORNER);
    }
}

TEST(MessageListQueryTest, TheIconIsTheLastBitmap) {
    CMessageList list;
    const CWorkedExample example(list);
    const std::uint16_t icons[] = {IDB_PERSON,  IDB_ARROW_RIGHT, IDB_MESSAGE,
                                   IDB_MESSAGE, IDB_ARROW_LEFT,  IDB_PERSON};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RowAt(list, i).ids.back(), icons[i]) << TextAt(list, i);
}

// Marking swaps the message icon for the marked one and leaves the prefix and the node alone. One
// "changed" call for the one line is expected each way, and unmarking must bring back the exact
// snapshot taken before.
TEST(MessageListQueryTest, SetMarkedChangesOnlyTheLastBitmapAndTellsAboutThatLine) {
    CMessageList list;
    const CWorkedExample example(list);
    const auto before = Snapshot(list);
    CRecordingObserver observer;
    list.SetObserver(&observer);

    list.SetMarked(3, true);
    EXPECT_EQ(RowAt(list, 3), (CRow{IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MARKED}));
    EXPECT_EQ(RowAt(list, 3).ids.back(), IDB_MARKED);
    EXPECT_TRUE(list.GetItemData(3)->m_bMarked);
    EXPECT_EQ(observer.m_calls, (std::vector<std::string>{"changed 3"}));
    for (int i = 0; i < list.GetCount(); ++i) {
        if (i != 3) {
            EXPECT_EQ(RowAt(list, i), before[static_cast<std::size_t>(i)].row) << i;
        }
    }

    observer.m_calls.clear();
    list.SetMarked(3, false);
    EXPECT_EQ(Snapshot(list), before);
    EXPECT_FALSE(list.GetItemData(3)->m_bMarked);
    EXPECT_EQ(observer.m_calls, (std::vector<std::string>{"changed 3"}));
}

} // namespace

// The count covers lines without a parent, so collapsing Ann leaves it at 2 although four lines
// go. It has to be kept up by each way of losing top-level lines, here DeleteLines and
// ResetContent.
TEST(MessageListQueryTest, TheTopLevelCountFollowsTheLinesInAndOut) {
    CMessageList list;
    const CWorkedExample example(list);
    EXPECT_EQ(list.TopLevelCount(), 2); // Ann and Bob, whatever lies below Ann
    ASSERT_TRUE(list.Collapse(list.FindLine(example.ann)));
    EXPECT_EQ(list.TopLevelCount(), 2);
    list.DeleteLines([](const CListLine& line) { return line.m_strText == "Bob"; }, false);
    EXPECT_EQ(list.TopLevelCount(), 1);
    list.ResetContent();
    EXPECT_EQ(list.TopLevelCount(), 0);
}
