// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "LineGlyphs.h"
#include "LineKinds.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

// The bitmaps of a line derived from what it is and what its parents are,
// and the places the list keeps in its lines for them.

namespace {

using V = std::vector<std::string>;

// A line at its depth below parents that are folder lines, open, the last of
// their own parents as given (nearest first).
struct CGlyphCase {
    const char* name;
    std::uint8_t depth;
    bool last;
    std::vector<bool> parentsLast; // nearest first, one per level above
    bool folder;
    bool expanded;
    bool marked;
    std::uint16_t icon;
    CRow row;
};

CRow Derive(const CGlyphCase& c) {
    std::vector<CListLine> parents(c.parentsLast.size());
    for (std::size_t i = 0; i < parents.size(); ++i) {
        parents[i].m_nDepth = static_cast<std::uint8_t>(c.depth - 1 - i);
        parents[i].m_bLast = c.parentsLast[i];
        parents[i].m_bFolder = true;
        parents[i].m_bExpanded = true;
        parents[i].m_pParent = i + 1 < parents.size() ? &parents[i + 1] : nullptr;
    }
    CListLine line;
    line.m_nDepth = c.depth;
    line.m_bLast = c.last;
    line.m_pParent = parents.empty() ? nullptr : parents.data();
    line.m_bFolder = c.folder;
    line.m_bExpanded = c.expanded;
    line.m_bMarked = c.marked;
    line.m_nIcon = c.icon;
    return CRow(LineGlyphs(line));
}

TEST(LineGlyphsTest, RowFromTheLineAndItsParents) {
    const CGlyphCase cases[] = {
        {"closed correspondent",
         0,
         false,
         {},
         true,
         false,
         false,
         IDB_PERSON,
         {IDB_PLUS_ROOT, IDB_FOLDER_CLOSED, IDB_PERSON}},
        {"open last correspondent",
         0,
         true,
         {},
         true,
         true,
         false,
         IDB_PERSON,
         {IDB_MINUS_ROOT, IDB_FOLDER_OPEN, IDB_PERSON}},
        {"top-level folder without an icon",
         0,
         true,
         {},
         true,
         false,
         false,
         0,
         {IDB_PLUS_ROOT, IDB_FOLDER_CLOSED}},
        {"top-level plain line", 0, false, {}, false, false, false, IDB_MESSAGE, {IDB_MESSAGE}},
        {"top-level plain line without an icon", 0, true, {}, false, false, false, 0, {}},
        {"closed group with a later sibling",
         1,
         false,
         {true},
         true,
         false,
         false,
         IDB_ARROW_RIGHT,
         {IDB_BLANK, IDB_PLUS, IDB_FOLDER_CLOSED, IDB_ARROW_RIGHT}},
        {"open last group below a correspondent with a later sibling",
         1,
         true,
         {false},
         true,
         true,
         false,
         IDB_ARROW_LEFT,
         {IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_LEFT}},
        {"message with a later sibling in a group with one",
         2,
         false,
         {false, true},
         false,
         false,
         false,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE}},
        {"last message in a group with a later sibling",
         2,
         true,
         {false, false},
         false,
         false,
         false,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}},
        {"message in the last group",
         2,
         false,
         {true, false},
         false,
         false,
         false,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_BLANK, IDB_TEE, IDB_MESSAGE}},
        {"last message in the last group",
         2,
         true,
         {true, true},
         false,
         false,
         false,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}},
        {"marked message shows the tick",
         2,
         true,
         {false, true},
         false,
         false,
         true,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MARKED}},
        {"marked line without an icon shows no tick",
         2,
         false,
         {true, true},
         false,
         false,
         true,
         0,
         {IDB_BLANK, IDB_BLANK, IDB_TEE}},
        {"folder line deeper down",
         2,
         false,
         {false, false},
         true,
         true,
         false,
         0,
         {IDB_BLANK, IDB_VLINE, IDB_MINUS, IDB_FOLDER_OPEN}},
        {"the deepest line",
         4,
         true,
         {false, true, false, false},
         false,
         false,
         false,
         IDB_MESSAGE,
         {IDB_BLANK, IDB_VLINE, IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}},
    };
    for (const CGlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Derive(c), c.row);
    }
}

// The one case where a row differs from what repairing the bitmaps of the
// lines around a removed line gave: a group below an open group goes, and
// the open group's lines lose the connector that led down to it.
TEST(LineGlyphsTest, NoConnectorIsLeftToAGroupThatWent) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CListLine& sentTo = AddGroup(list, ann, LINE_SENT_TO);
    CListLine& from = AddGroup(list, ann, LINE_FROM);
    AddMessage(list, from, "older");
    AddMessage(list, from, "newer");
    // Ann, Mail from Ann:, newer, older, Mail sent to Ann:, Bob
    ASSERT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_VLINE, IDB_TEE, IDB_MESSAGE}));
    ASSERT_EQ(RowAt(list, 3), (CRow{IDB_BLANK, IDB_VLINE, IDB_CORNER, IDB_MESSAGE}));
    CRecordingObserver observer;
    list.SetObserver(&observer);

    list.DeleteLines([&sentTo](const CListLine& line) { return &line == &sentTo; }, false);
    ASSERT_EQ(Texts(list), (V{"Ann", "Mail from Ann:", "newer", "older", "Bob"}));
    EXPECT_TRUE(from.m_bLast);
    EXPECT_EQ(RowAt(list, 1), (CRow{IDB_BLANK, IDB_MINUS, IDB_FOLDER_OPEN, IDB_ARROW_RIGHT}));
    EXPECT_EQ(RowAt(list, 2), (CRow{IDB_BLANK, IDB_BLANK, IDB_TEE, IDB_MESSAGE}));
    EXPECT_EQ(RowAt(list, 3), (CRow{IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}));
    // The view draws the group's lines again.
    EXPECT_EQ(observer.m_calls,
              (V{"about to remove 4 +1", "removed", "changed 1", "changed 2", "changed 3"}));
}

// Where each line stands among its siblings, and which is the last, as the
// list keeps them through insertions and removals.
std::vector<std::string> Places(const CMessageList& list) {
    std::vector<std::string> places;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CListLine& line = *list.GetItemData(i);
        places.push_back(std::to_string(line.m_nDepth) + " " +
                         std::to_string(line.m_nSiblingIndex) + (line.m_bLast ? " last " : " ") +
                         line.m_strText);
    }
    return places;
}

TEST(LineGlyphsTest, TheListKeepsEachLinesPlace) {
    CMessageList list;
    const CWorkedExample example(list);
    AddCorrespondent(list, "Cy");
    AddMessage(list, *example.from, "third message");
    EXPECT_EQ(Places(list), (V{"0 0 Ann", "1 0 Mail from Ann:", "2 0 third message",
                               "2 1 second message", "2 2 last first message",
                               "1 1 last Mail sent to Ann:", "0 1 Bob", "0 2 last Cy"}));

    list.DeleteLines(
        [](const CListLine& line) {
            return line.m_strText == "second message" || line.m_strText == "first message" ||
                   line.m_strText == "Bob";
        },
        false);
    EXPECT_EQ(Places(list), (V{"0 0 Ann", "1 0 Mail from Ann:", "2 0 last third message",
                               "1 1 last Mail sent to Ann:", "0 1 last Cy"}));

    // With its parents: the group left without a line goes, and the other
    // group becomes the last.
    list.DeleteLines([](const CListLine& line) { return line.m_strText == "third message"; }, true);
    EXPECT_EQ(Places(list), (V{"0 0 Ann", "1 0 last Mail sent to Ann:", "0 1 last Cy"}));
}

TEST(LineGlyphsTest, TheDeepestLineIsTheFourthBelowTheTop) {
    CMessageList list;
    CListLine* parent = &AddCorrespondent(list, "Ann");
    for (int depth = 1; depth <= CMessageList::MAX_DEPTH; ++depth) {
        auto line = NewLine(LINE_FROM);
        CListLine* raw = line.get();
        ASSERT_TRUE(InsertOne(list, {"level", 0, true, std::move(line)}, parent));
        parent = raw;
    }
    EXPECT_EQ(RowAt(list, list.GetCount() - 1).ids.size(), CMessageList::MAX_DEPTH + 2U);
    EXPECT_THROW((void)InsertOne(list, {"too deep", 0, false, NewLine(LINE_MESSAGE)}, parent),
                 std::length_error);
}

} // namespace
