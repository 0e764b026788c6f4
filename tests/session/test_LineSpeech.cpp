// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "LineSpeech.h"

#include <gtest/gtest.h>

// What each line of the list says to assistive technology: its name as a
// sentence, its level, its place in its set and its states, read from the
// line and its parents alone.

namespace {

struct CSpeechFixture {
    CEntryStore store;
    CMessageList list;
    CWorkedExample tree{list};
    CListLine* cy = &AddCorrespondent(list, "Cy");

    CSpeechFixture() {
        // Ann's two messages: one with a Windows-1252 subject, one with none.
        tree.from->m_nMessages = 2;
        tree.first->m_pEntry = &store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Caf\xE9"});
        tree.second->m_pEntry = &store.Add({"Ann", {"Bob"}, 2003, 1, 2, ""});
        tree.sentTo->m_nMessages = 1;
    }

    [[nodiscard]] CLineSpeech Speech(const CListLine& line) const {
        return LineSpeech(line, *list.GetItemData(list.GetCount() - 1));
    }
};

TEST(LineSpeechTest, EachLineReadsAsASentenceWithItsPlaceAndState) {
    CSpeechFixture f;
    f.list.SetMarked(f.list.FindLine(f.tree.first), true);
    struct CCase {
        const CListLine* line;
        const char* name;
        const char* description;
        bool expandable, expanded, checkable, checked;
    };
    const CCase cases[] = {
        {f.tree.ann, "Ann", "Level 1, 1 of 3", true, true, false, false},
        {f.tree.from, "Mail from Ann, 2 messages", "Level 2, 1 of 2", true, true, false, false},
        {f.tree.second, "January 2, 2003, no subject", "Level 3, 1 of 2", false, false, true,
         false},
        {f.tree.first, "August 15, 1995, Caf\xC3\xA9", "Level 3, 2 of 2", false, false, true, true},
        {f.tree.sentTo, "Mail sent to Ann, 1 message", "Level 2, 2 of 2", true, false, false,
         false},
        {f.tree.bob, "Bob", "Level 1, 2 of 3", true, false, false, false},
        {f.cy, "Cy", "Level 1, 3 of 3", true, false, false, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CLineSpeech speech = f.Speech(*c.line);
        EXPECT_EQ(speech.m_strName, c.name);
        EXPECT_EQ(speech.m_strDescription, c.description);
        EXPECT_EQ(speech.m_nLevel, c.line->m_nDepth + 1);
        EXPECT_EQ(speech.m_bExpandable, c.expandable);
        EXPECT_EQ(speech.m_bExpanded, c.expanded);
        EXPECT_EQ(speech.m_bCheckable, c.checkable);
        EXPECT_EQ(speech.m_bChecked, c.checked);
    }
}

TEST(LineSpeechTest, FollowsTheListAsLinesGo) {
    CSpeechFixture f;
    // Cy goes: Bob is the last correspondent of two.
    f.list.DeleteLines([&](const CListLine& line) { return &line == f.cy; }, false);
    EXPECT_EQ(f.Speech(*f.tree.ann).m_strDescription, "Level 1, 1 of 2");
    // Ann's "from" group closes: "sent to" is still the second of two.
    ASSERT_TRUE(f.list.Collapse(f.list.FindLine(f.tree.from)));
    EXPECT_FALSE(f.Speech(*f.tree.from).m_bExpanded);
    EXPECT_EQ(f.Speech(*f.tree.sentTo).m_strDescription, "Level 2, 2 of 2");
}

TEST(LineSpeechTest, MessageWithADamagedDateKeepsItsLineText) {
    CSpeechFixture f;
    CMessageEntry& damaged = f.store.Add({"Ann", {"Bob"}, 1995, 13, 1, "Odd"});
    f.tree.first->m_pEntry = &damaged;
    EXPECT_EQ(f.Speech(*f.tree.first).m_strName, "first message");
}

} // namespace
