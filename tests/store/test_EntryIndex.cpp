// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrespondentTree.h"
#include "EntryIndex.h"
#include "EntryStore.h"
#include "TestPumps.h"

#include <gtest/gtest.h>
#include <unordered_set>

// The entries of each correspondent: those it sent and those whose first
// recipient it is, in entry list order, names matched byte for byte.

namespace {

// Checks the index that finds messages by correspondent, by comparing the subjects of the entries
// it returns. Each test fills a store, builds an index over its list and asks for From and SentTo
// by name. The index hands out pointers to entries the list holds, so store and index must be used
// together, and an entry must leave the index before it leaves the list. The later tests compare
// an index with a second one built another way, either afresh after a removal or in a single part.
std::vector<std::string> Subjects(const std::vector<CMessageEntry*>& entries) {
    std::vector<std::string> subjects;
    for (const CMessageEntry* entry : entries)
        subjects.emplace_back(entry->Subject());
    return subjects;
}

TEST(EntryIndexTest, FromAndSentToInEntryListOrder) {
    CEntryStore store;
    store.Add({"Ann", {"Bob"}, 1995, 8, 15, "a1"});
    store.Add({"Bob", {"Ann"}, 1994, 3, 1, "b1"});
    store.Add({"Ann", {"Cy", "Bob"}, 1995, 2, 2, "a2"});
    store.Add({"Cy", {"Ann"}, 1995, 2, 2, "c1"});
    // Added last though it has the earliest date, so the order a1, a2, a3 below shows that the
    // index follows the list and does not sort by day.
    store.Add({"Ann", {"Bob"}, 1990, 1, 1, "a3"});
    const CEntryIndex index(store.Entries(), NoPump());

    using V = std::vector<std::string>;
    EXPECT_EQ(Subjects(index.From("Ann")), (V{"a1", "a2", "a3"}));
    EXPECT_EQ(Subjects(index.SentTo("Ann")), (V{"b1", "c1"}));
    EXPECT_EQ(Subjects(index.From("Bob")), (V{"b1"}));
    // Only the first recipient counts: a2 went to Cy first.
    EXPECT_EQ(Subjects(index.SentTo("Bob")), (V{"a1", "a3"}));
    EXPECT_EQ(Subjects(index.SentTo("Cy")), (V{"a2"}));
    EXPECT_TRUE(index.From("Dee").empty());
    EXPECT_TRUE(index.SentTo("Dee").empty());
}

TEST(EntryIndexTest, NamesFillTheListAsTheEntriesDo) {
    CEntryStore store;
    store.Add({"Cy", {"ann", "Bob"}, 1995, 8, 15, ""});
    store.Add({"Bob", {"Cy"}, 1995, 8, 15, ""});
    store.Add({"Ann", {}, 1995, 8, 15, ""});
    store.Add({"\xc9lise", {"Ann"}, 1995, 8, 15, ""});
    store.Add({"Zoe", {"Bob"}, 1995, 8, 15, ""});
    const CEntryIndex index(store.Entries(), NoPump());

    using V = std::vector<std::string>;
    // Names stand in the order of their first mention, the sender before the first recipient. Bob
    // is here as the sender of the second message, not as second recipient of the first.
    EXPECT_EQ(index.Names(), (V{"Cy", "ann", "Bob", "Ann", "\xc9lise", "Zoe"}));
    // Sorting is left to Correspondents: "ann" and "Ann" count as alike there and keep the order
    // of the index, and the accented E falls between Cy and Zoe.
    const V fromNames = Correspondents(index, NoPump());
    EXPECT_EQ(fromNames, (V{"ann", "Ann", "Bob", "Cy", "\xC9lise", "Zoe"}));
    EXPECT_EQ(fromNames.size(), 6U);
}

TEST(EntryIndexTest, MessageWithoutRecipientsBelongsToNoSentToGroup) {
    CEntryStore store;
    store.Add({"Ann", {}, 1995, 8, 15, "to nobody"});
    const CEntryIndex index(store.Entries(), NoPump());
    EXPECT_EQ(Subjects(index.From("Ann")), (std::vector<std::string>{"to nobody"}));
    // Not even to a correspondent with the empty name.
    EXPECT_TRUE(index.SentTo("").empty());
    EXPECT_TRUE(index.SentTo("Ann").empty());
}

// The counterpart of the test above: an empty name in the list is a recipient, and an empty list
// is none.
TEST(EntryIndexTest, RecipientWithTheEmptyNameIsOne) {
    CEntryStore store;
    store.Add({"Ann", {""}, 1995, 8, 15, "to the empty name"});
    const CEntryIndex index(store.Entries(), NoPump());
    EXPECT_EQ(Subjects(index.SentTo("")), (std::vector<std::string>{"to the empty name"}));
}

// Each message is sent to its own sender, so From and SentTo must give the same single subject.
// The names are ones that a comparison by language rules could take for equal.
TEST(EntryIndexTest, NamesMatchByteForByte) {
    CEntryStore store;
    store.Add({"Ann", {"Ann"}, 1995, 8, 15, "exact"});
    store.Add({"ann", {"ann"}, 1995, 8, 15, "lower case"});
    store.Add({"Ann ", {"Ann "}, 1995, 8, 15, "trailing blank"});
    // The length is given so that the control character is clearly the fourth and last byte of the
    // name.
    store.Add(
        {std::string("Ann\x01", 4), {std::string("Ann\x01", 4)}, 1995, 8, 15, "ignorable control"});
    store.Add({"ANN", {"ANN"}, 1995, 8, 15, "upper case"});
    store.Add({"Ren\xE9", {"Ren\xE9"}, 1995, 8, 15, "accented"});
    store.Add({"Rene", {"Rene"}, 1995, 8, 15, "plain"});
    const CEntryIndex index(store.Entries(), NoPump());

    using V = std::vector<std::string>;
    const struct {
        std::string name;
        V subjects;
    } cases[] = {
        {"Ann", {"exact"}},           {"ann", {"lower case"}},
        {"Ann ", {"trailing blank"}}, {std::string("Ann\x01", 4), {"ignorable control"}},
        {"ANN", {"upper case"}},      {"Ren\xE9", {"accented"}},
        {"Rene", {"plain"}},          {"An", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Subjects(index.From(c.name)), c.subjects);
        EXPECT_EQ(Subjects(index.SentTo(c.name)), c.subjects);
    }
}

TEST(EntryIndexTest, RemovedEntriesLeaveItAsIfItWereBuiltWithoutThem) {
    CEntryStore store;
    // Ann and Bob are first named by entries that go; Cy's only entry goes.
    store.Add({"Ann", {"Bob"}, 1995, 8, 15, "goes"});
    store.Add({"Cy", {"Dee"}, 1995, 8, 15, "goes too"});
    store.Add({"Dee", {"Ann"}, 1995, 8, 15, "d1"});
    store.Add({"Bob", {"Ann"}, 1995, 8, 15, "b1"});
    store.Add({"Ann", {"Bob"}, 1995, 8, 15, "a1"});
    CEntryIndex index(store.Entries(), NoPump());
    CEntryList& entries = store.Entries();
    // Takes the first two entries, "goes" and "goes too". These are pointers into the list and
    // stay usable only as long as the entries do.
    const std::unordered_set<const CMessageEntry*> gone{*entries.begin(),
                                                        *std::next(entries.begin())};

    // The index goes first, while the entries still exist. The loop after it walks the set and not
    // the list, so removing from the list does not disturb it.
    index.Remove(gone);
    for (const CMessageEntry* entry : gone)
        entries.Remove(*entry);

    // Serves to compare the entries of each name only. Its own names would start with Dee, the
    // sender of the first message left, while the index that had entries removed keeps Ann and Bob
    // in front.
    const CEntryIndex rebuilt(entries, NoPump());
    // The names keep the order they had.
    EXPECT_EQ(index.Names(), (std::vector<std::string>{"Ann", "Bob", "Dee"}));
    // Cy is asked for as well: its only entry is gone, so both indexes must answer with an empty
    // list.
    for (const std::string name : {"Ann", "Bob", "Cy", "Dee"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Subjects(index.From(name)), Subjects(rebuilt.From(name)));
        EXPECT_EQ(Subjects(index.SentTo(name)), Subjects(rebuilt.SentTo(name)));
    }
}

// A large entry list is indexed in parts, each name in one part, built on
// threads of their own: the names, their entries and what Remove leaves are
// those of the index in one part.
TEST(EntryIndexTest, IndexInPartsIsTheIndexInOne) {
    CEntryStore store;
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Dee", "Eve", "", "Fay", "Gus"};
    for (int i = 0; i < 200; ++i) {
        // Multiplying by 7, and by 3 for the recipients, steps through all eight names in a mixed
        // order, because neither number shares a factor with 8.
        const std::string& from = names[static_cast<std::size_t>(i * 7 % 8)];
        std::vector<std::string> to;
        // Every fifth message has no recipient. Zed is only ever the second one, so that name must
        // not appear in an index.
        if (i % 5 != 0)
            to = {names[static_cast<std::size_t>(i * 3 % 8)], "Zed"};
        // The suffix runs from 0 to 10. As 8 and 11 share no factor, each pair of name and suffix
        // occurs within 88 messages, and 200 are enough for all of them.
        store.Add({from + std::to_string(i % 11), to, 1995, 8, 15, std::to_string(i)});
    }
    std::unordered_set<const CMessageEntry*> gone;
    const std::vector<CMessageEntry*> entries(store.Entries().begin(), store.Entries().end());
    // Every third entry, 67 in all. They are removed from the indexes only and stay in the store,
    // so each round below starts from the same full list.
    for (std::size_t i = 0; i < entries.size(); i += 3)
        gone.insert(entries[i]);

    CEntryIndex one(store.Entries(), NoPump(), 1);
    for (const unsigned parts : {2u, 3u, 8u}) {
        SCOPED_TRACE(parts);
        CEntryIndex inParts(store.Entries(), NoPump(), parts);
        // Captures by reference, so the second call sees inParts after the removal. A failed
        // ASSERT leaves only the lambda, not the test.
        const auto expectSame = [&](const CEntryIndex& expected) {
            // Compares the order as well as the set of names: building in parts must still give
            // them in order of first mention.
            ASSERT_EQ(inParts.Names(), expected.Names());
            for (const std::string& name : expected.Names()) {
                EXPECT_EQ(Subjects(inParts.From(name)), Subjects(expected.From(name))) << name;
                EXPECT_EQ(Subjects(inParts.SentTo(name)), Subjects(expected.SentTo(name))) << name;
            }
        };
        expectSame(one);
        // Built anew for each number of parts, because Remove changes it, while "one" must stay
        // whole for the next round.
        CEntryIndex oneLess(store.Entries(), NoPump(), 1);
        oneLess.Remove(gone);
        inParts.Remove(gone);
        expectSame(oneLess);
    }
    // Guards the test data: 88 sender names with a suffix and 8 recipient names without, the empty
    // one among them. Fewer would mean the comparisons above covered less than intended.
    EXPECT_EQ(one.Names().size(), 8U * 11U + 8U);
}

TEST(EntryIndexTest, EmptyIndexFindsNothing) {
    // An index that was never given a list must answer like one built over an empty list, so
    // callers need not check whether it has been filled.
    const CEntryIndex empty;
    EXPECT_TRUE(empty.From("Ann").empty());
    EXPECT_TRUE(empty.SentTo("Ann").empty());
    const CEntryList none;
    const CEntryIndex ofNone(none, NoPump());
    EXPECT_TRUE(ofNone.From("").empty());
}

} // namespace
