// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "GlyphListBox.h"
#include "LineKinds.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

// The line store under the tree: lines in insertion order, one selected
// line at most, and the observer that a view follows.

namespace {

using V = std::vector<std::string>;

// Drives a CMessageList with no view and checks three things that must stay in step: the order of
// the lines, the index of the selected line, and the calls an observer receives. Fixture helpers
// add and remove lines, SetCurSel places the selection, and a CRecordingObserver keeps each call
// as text. Where the observer is attached after the set-up, its record starts with the change
// under test. The last test adds picked lines and holds the list's own answer about them against a
// walk over every line.
TEST(GlyphListBoxTest, EmptyAfterConstruction) {
    // The geometry a line is drawn with: GlyphDelegateTest.
    const CMessageList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
}

// The names are out of alphabetical order, so a list that sorted on its own would give Ann, Bob,
// Mia, Zed and fail.
TEST(GlyphListBoxTest, LinesStayInInsertionOrder) {
    CMessageList list;
    for (const char* name : {"Zed", "Ann", "Mia", "Bob"})
        AddCorrespondent(list, name);
    EXPECT_EQ(Texts(list), (V{"Zed", "Ann", "Mia", "Bob"}));
}

TEST(GlyphListBoxTest, SetCurSelSelectsOneLineOrNone) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    CRecordingObserver observer;
    list.SetObserver(&observer);

    const struct {
        int index;
        int selected;
    } cases[] = {{1, 1}, {1, 1}, {0, 0}, {2, -1}, {0, 0}, {-1, -1}, {1, 1}, {-7, -1}, {99, -1}};
    for (const auto& c : cases) {
        list.SetCurSel(c.index);
        EXPECT_EQ(list.GetCurSel(), c.selected) << c.index;
    }
    // Told only when the selection moves.
    EXPECT_EQ(observer.m_calls,
              (V{"selection -1 -> 1", "selection 1 -> 0", "selection 0 -> -1", "selection -1 -> 0",
                 "selection 0 -> -1", "selection -1 -> 1", "selection 1 -> -1"}));
}

TEST(GlyphListBoxTest, SelectionMovesWithItsLineOnInsertsAbove) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    CListLine& bob = AddCorrespondent(list, "Bob");
    list.SetCurSel(1);
    CRecordingObserver observer;
    list.SetObserver(&observer);

    // The group goes in at index 1, the very place Bob holds, so an insertion at the selected
    // index has to push the selection down just as one further up does.
    CListLine& from = AddGroup(list, ann, LINE_FROM); // directly above Bob
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetItemData(list.GetCurSel()), &bob);
    // Each message goes in at index 2, right below its group, so Bob moves from 2 to 3 and then to
    // 4. The selection call follows "inserted", when the new index is already valid.
    AddMessage(list, from, "1");
    AddMessage(list, from, "2");
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_EQ(list.GetItemData(list.GetCurSel()), &bob);
    EXPECT_EQ(Structural(observer.m_calls),
              (V{"about to insert 1 +1", "inserted", "selection 1 -> 2", "about to insert 2 +1",
                 "inserted", "selection 2 -> 3", "about to insert 2 +1", "inserted",
                 "selection 3 -> 4"}));
}

TEST(GlyphListBoxTest, SelectionStaysOnInsertsBelow) {
    CMessageList list;
    CListLine& ann = AddCorrespondent(list, "Ann");
    CListLine& bob = AddCorrespondent(list, "Bob");
    list.SetCurSel(0);
    AddCorrespondent(list, "Cy");
    AddGroup(list, bob, LINE_FROM);
    // This is the nearest an insertion can come without moving the selection: the group takes
    // index 1 while Ann holds 0.
    AddGroup(list, ann, LINE_FROM); // below the selected Ann
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetItemData(0), &ann);
}

TEST(GlyphListBoxTest, SelectionIsClearedWhenItsLineIsRemoved) {
    CMessageList list;
    const CWorkedExample example(list);
    list.SetCurSel(3); // "first message"
    CRecordingObserver observer;
    list.SetObserver(&observer);
    EXPECT_FALSE(RemoveLine(list, 3));
    // Bob moves up into the free places below, yet the selection does not pass to a neighbour:
    // removing the selected line leaves none selected.
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(Structural(observer.m_calls),
              (V{"about to remove 3 +1", "removed", "selection 3 -> -1"}));

    // A top-level line as well.
    list.SetCurSel(4); // Bob
    // Bob stood at 5 and came to 4 when the message above him went.
    EXPECT_FALSE(RemoveLine(list, 4));
    EXPECT_EQ(list.GetCurSel(), -1);
}

TEST(GlyphListBoxTest, SelectionMovesUpWhenLinesAboveGo) {
    CMessageList list;
    const CWorkedExample example(list);
    list.SetCurSel(1);
    ASSERT_TRUE(list.Collapse(list.GetCurSel())); // two lines go below "Mail from"
    list.SetCurSel(3);                            // Bob
    EXPECT_EQ(list.GetItemData(3), example.bob);
    EXPECT_FALSE(RemoveLine(list, 2)); // "Mail sent to", above Bob
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetItemData(list.GetCurSel()), example.bob);
}

TEST(GlyphListBoxTest, CollapsedLineStaysSelected) {
    CMessageList list;
    const CWorkedExample example(list);
    // A collapse acts on the selected line, which stays selected.
    list.SetCurSel(0);
    ASSERT_TRUE(list.Collapse(list.GetCurSel()));
    // All four lines below Ann go, both groups and the two messages, which brings Bob from 5 to 1.
    EXPECT_EQ(list.GetItemData(1), example.bob);
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST(GlyphListBoxTest, ResetContentRemovesEveryLineAndTheSelection) {
    CMessageList list;
    const CWorkedExample example(list);
    list.SetCurSel(2);
    CRecordingObserver observer;
    list.SetObserver(&observer);
    // The lines are destroyed here, so the pointers held by the example must not be followed
    // afterwards. The selection is reported after "reset", once the list is already empty.
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
    // The view learns that no line is selected any more.
    EXPECT_EQ(observer.m_calls, (V{"about to reset", "reset", "selection 2 -> -1"}));

    // The list takes lines again afterwards.
    AddCorrespondent(list, "Ann");
    EXPECT_EQ(Texts(list), (V{"Ann"}));
    list.ResetContent();
    list.ResetContent(); // an empty list as well
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(GlyphListBoxTest, RemovingATopLevelLineBetweenOthersAnswersFalse) {
    CMessageList list;
    AddCorrespondent(list, "Ann");
    AddCorrespondent(list, "Bob");
    AddCorrespondent(list, "Cy");
    EXPECT_FALSE(RemoveLine(list, 1));
    EXPECT_EQ(Texts(list), (V{"Ann", "Cy"}));
}

TEST(GlyphListBoxTest, ObserverHearsEveryChangeAndNothingOnceDetached) {
    CMessageList list;
    CRecordingObserver observer;
    list.SetObserver(&observer);
    CListLine& ann = AddCorrespondent(list, "Ann");
    AddGroup(list, ann, LINE_SENT_TO);
    // True here because the group was Ann's only one and she is left without a line below her. The
    // removals answered with false in the other tests leave a sibling behind or take a top-level
    // line.
    EXPECT_TRUE(RemoveLine(list, 1));
    list.ResetContent();
    EXPECT_EQ(Structural(observer.m_calls),
              (V{"about to insert 0 +1", "inserted", "about to insert 1 +1", "inserted",
                 "about to remove 1 +1", "removed", "about to reset", "reset"}));

    // A null pointer detaches the observer. The record is cleared next, so whatever it holds at
    // the end must have come after the detaching.
    list.SetObserver(nullptr);
    observer.m_calls.clear();
    AddCorrespondent(list, "Bob");
    list.SetCurSel(0);
    list.ResetContent();
    EXPECT_TRUE(observer.m_calls.empty());
}

} // namespace

// The list keeps count of its picked lines: every way a picked line leaves
// the list takes it out of the count, so that Mark/Clear does not act on
// picks no longer there. The span it keeps of them holds every pick still
// there as lines come and go, since a new selection walks only that span.
TEST(GlyphListBoxTest, AnyPickedFollowsTheLinesThatLeave) {
    struct CCase {
        const char* name;
        bool pickSecond;
        // A plain function pointer takes only lambdas without captures, so each change gets the
        // list and the example as arguments.
        void (*change)(CMessageList&, const CWorkedExample&);
        bool anyPicked;
    };
    const CCase cases[] = {
        {"picked line deleted", false,
         [](CMessageList& list, const CWorkedExample& example) {
             (void)RemoveLine(list, list.FindLine(example.first));
         },
         false},
        {"one of two picked lines deleted", true,
         [](CMessageList& list, const CWorkedExample& example) {
             (void)RemoveLine(list, list.FindLine(example.first));
         },
         true},
        {"group of the picked lines collapsed", true,
         [](CMessageList& list, const CWorkedExample& example) {
             list.SetCurSel(list.FindLine(example.from));
             // ASSERT_TRUE needs a function returning void and leaves only this lambda when it
             // fails; the checks after the change still run.
             ASSERT_TRUE(list.Collapse(list.GetCurSel()));
         },
         false},
        {"list emptied", true,
         [](CMessageList& list, const CWorkedExample&) { list.ResetContent(); }, false},
        {"pick taken back", false,
         [](CMessageList& list, const CWorkedExample& example) {
             list.SetPicked(list.FindLine(example.first), false);
         },
         false},
        {"a line put in above the picks", true,
         [](CMessageList& list, const CWorkedExample& example) {
             (void)AddMessage(list, *example.sentTo, "above");
         },
         true},
        {"the line above the picks deleted", true,
         [](CMessageList& list, const CWorkedExample& example) {
             (void)RemoveLine(list, list.FindLine(&AddMessage(list, *example.sentTo, "above")));
         },
         true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageList list;
        const CWorkedExample example(list);
        list.SetPicked(list.FindLine(example.first), true);
        if (c.pickSecond)
            list.SetPicked(list.FindLine(example.second), true);
        // Makes sure the pick was counted before the change, as otherwise the cases that expect
        // false would pass without testing anything.
        ASSERT_TRUE(list.AnyPicked());
        c.change(list, example);
        bool walked = false;
        // The span has to be read after the change, since lines that come or go shift the indexes
        // of the picks.
        const auto [first, last] = list.PickedSpan();
        for (int i = 0; i < list.GetCount(); ++i) {
            const bool picked = list.GetItemData(i)->m_bPicked;
            walked = walked || picked;
            // The check goes one way only: a picked line must lie within the span, both ends
            // included, while unpicked lines may lie there too. A span wider than needed therefore
            // passes, but one that misses a pick fails.
            EXPECT_TRUE(!picked || (i >= first && i <= last)) << "line " << i;
        }
        EXPECT_EQ(list.AnyPicked(), c.anyPicked);
        // The first check holds the answer against the table, this one against the flags of the
        // lines themselves, so a count that drifted from the lines shows up even if the table were
        // mistaken.
        EXPECT_EQ(list.AnyPicked(), walked);
    }
}
