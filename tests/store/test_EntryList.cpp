// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryList.h"
#include "TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every byte but zero, which ends a text in a message file: 255 of them,
// the longest text a message file holds.
std::string EveryByte() {
    std::string text;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Values from 128 up become negative where char is signed, but the byte stored is the
    // same.
    for (int byte = 1; byte < 256; ++byte)
        text += static_cast<char>(byte);
    return text;
}

// Every byte that may stand in a file name.
std::string EveryNameByte() {
    std::string name = EveryByte();
    // A slash would split the name into a directory and a shorter file name. Without it 254 bytes
    // are left.
    std::erase(name, '/');
    return name;
}

// An entry's texts, its recipient marked as named or not, and its path.
std::vector<std::string> Shown(const CMessageEntry& entry) {
    return {std::string(entry.Subject()), std::string(entry.FromName()),
            entry.HasRecipient() ? "to " + std::string(entry.RecipientName()) : "to nobody",
            entry.Path()};
}

// The same four strings as Shown, built from what the entry was added with, so that one comparison
// covers them all. Only the first recipient counts: Bob and Cy give "to Bob". A first recipient
// with an empty name gives "to " and an empty list "to nobody", which keeps the two apart.
std::vector<std::string> Expected(const CHeaderFields& fields, const std::string& path) {
    return {fields.subject, fields.from,
            fields.recipients.empty() ? "to nobody" : "to " + fields.recipients.front(), path};
}

struct EntryCase {
    const char* name;
    CHeaderFields fields;
    std::string path;
};

TEST(EntryListTest, EntriesGiveBackWhatTheyWereMadeOf) {
    // The order matters, as all cases go into one list. The second repeats the directory of the
    // first, the fifth returns to it after two others, and the last follows a directory of
    // BLOCK_BYTES + 10 bytes.
    const EntryCase cases[] = {
        {"plain", {"Ann", {"Bob", "Cy"}, 25, 8, 15, "Hi"}, "/store/FCABINET/basket.in/a.plx"},
        {"the same directory again",
         {"Bob", {"Ann"}, 26, 1, 2, "Re: Hi"},
         "/store/FCABINET/basket.in/b.plx"},
        {"every byte in texts of 255 bytes",
         {EveryByte(), {EveryByte()}, 25, 8, 15, EveryByte()},
         "/store/FCABINET/basket.out/" + EveryNameByte()},
        {"Windows-1252 letters",
         {"\xC9mile", {"Zo\xEB"}, 30, 1, 3, "Gr\xFC\xDF"},
         "/store/\xE9t\xE9/\xFC.plx"},
        {"back in an earlier directory",
         {"Cy", {"Ann"}, 25, 8, 16, "again"},
         "/store/FCABINET/basket.in/c.plx"},
        {"a first recipient without a name", {"Ann", {""}, 25, 8, 15, "to whom"}, "/s/d.plx"},
        {"empty texts, no recipient, no directory", {"", {}, 25, 8, 15, ""}, "e.plx"},
        {"a file name longer than 255 bytes",
         {"Ann", {}, 25, 8, 15, "long name"},
         "/store/" + std::string(300, 'n') + ".plx"},
        {"a directory longer than a block of the arena",
         {"Ann", {}, 25, 8, 15, "deep"},
         std::string(CTextArena::BLOCK_BYTES + 10, 'd') + "/f.plx"},
        {"after it, a path that fits again", {"Bob", {}, 25, 8, 15, "short"}, "/s/g.plx"},
    };
    // All in one list, so that each record follows the others.
    CEntryList entries;
    // Kept until the second loop, which compares each entry's stamp with that of its own header.
    std::vector<std::unique_ptr<CMessageHeader>> headers;
    for (const auto& c : cases) {
        headers.push_back(MakeHeader(c.fields));
        entries.Add(c.path, *headers.back());
    }
    // Fatal on a mismatch, since the loop below steps the iterator once a case and would run past
    // the end of a shorter list.
    ASSERT_EQ(entries.size(), std::size(cases));
    auto entry = entries.begin();
    for (std::size_t i = 0; i < std::size(cases); ++i, ++entry) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(Shown(**entry), Expected(cases[i].fields, cases[i].path));
        EXPECT_EQ((*entry)->Stamp(), headers[i]->m_stamp);
        // Joined with nothing between, so the slash must be in one of the two parts. For "e.plx"
        // the directory may add nothing.
        EXPECT_EQ(std::string((*entry)->Directory()).append((*entry)->FileName()), cases[i].path);
    }
}

// Each entry gives back the file it was read as: inodes of every width,
// files of one directory on another device than the first (an overlay's
// layers), none for an entry made without one.
TEST(EntryListTest, EntriesGiveBackTheFileTheyWereReadAs) {
    struct Case {
        const char* path;
        CFileId id;
    };
    // The fourth file's device, 47, stands between entries of 2049 in the same directory, so it
    // must not carry over to the fifth. The fifth's inode, 4294967301, does not fit in 32 bits.
    const Case cases[] = {
        {"/s/in/a.plx", {2049, 1}},
        {"/s/in/b.plx", {2049, 127}},
        {"/s/in/c.plx", {2049, 128}},
        {"/s/in/d.plx", {47, 8}},
        {"/s/in/e.plx", {2049, (std::uint64_t{1} << 32) + 5}},
        {"/s/in/f.plx", {}},
        {"/s/in/g.plx", {UINT64_MAX, UINT64_MAX}},
        {"/s/out/h.plx", {0, 300}},
        {"/s/out/i.plx", {2049, 301}},
    };
    CEntryList entries;
    const auto header = MakeHeader({"Ann", {"Bob"}, 25, 8, 15, "Hi"});
    for (const Case& c : cases)
        (void)entries.Add(c.path, *header, {}, c.id);
    auto entry = entries.begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ((*entry)->Identity(), c.id);
        EXPECT_EQ((*entry)->Path(), c.path);
        EXPECT_EQ((*entry)->Subject(), "Hi");
        ++entry;
    }
}

TEST(EntryListTest, RecordsLeftShortOfABlockGoOnInTheNext) {
    // Records of 4 x 255 bytes and names of many lengths, past several
    // blocks of the arena: some records end just before a block's end, some
    // would run past it.
    const auto header = MakeHeader({EveryByte(), {EveryByte()}, 25, 8, 15, EveryByte()});
    // The x's run from none to 250 and start over: 250 gives "/s/250" and 250 x's, 251 gives
    // "/s/251" alone, 252 gives "/s/252x". The number in front keeps every path distinct.
    const auto pathOf = [](std::size_t i) {
        const std::string number = std::to_string(i);
        return "/s/" + number + std::string(i % 251, 'x');
    };
    CEntryList entries;
    // The three texts of the header take 765 bytes, so this many records come to about three times
    // BLOCK_BYTES before any name is counted.
    const std::size_t count = 4 * CTextArena::BLOCK_BYTES / (4 * 255);
    for (std::size_t i = 0; i < count; ++i)
        entries.Add(pathOf(i), *header);
    std::size_t i = 0;
    for (const CMessageEntry* entry : entries) {
        SCOPED_TRACE(i);
        // The index steps on within this statement, after the trace above has taken it. The macro
        // evaluates its arguments once, so each entry is compared with its own path.
        ASSERT_EQ(Shown(*entry),
                  Expected({EveryByte(), {EveryByte()}, 25, 8, 15, EveryByte()}, pathOf(i++)));
    }
    // The loop alone would also pass if the list gave back too few entries.
    EXPECT_EQ(i, count);
}

TEST(EntryListTest, EntriesAndTheirTextsStayInPlaceWhileTheListGrows) {
    const auto header = MakeHeader({"Ann", {"Bob"}, 25, 8, 15, "Hi"});
    CEntryList entries;
    // Addresses as they were when each entry was added. A container that moves its elements as it
    // grows would leave these dangling.
    std::vector<const CMessageEntry*> made;
    std::vector<const char*> subjects;
    // One more than three times CHUNK_ENTRIES, so the list has to grow repeatedly while the early
    // addresses are held.
    const std::size_t count = 3 * CEntryList::CHUNK_ENTRIES + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const CMessageEntry& entry = entries.Add("/s/" + std::to_string(i), *header);
        made.push_back(&entry);
        subjects.push_back(entry.Subject().data());
    }
    ASSERT_EQ(entries.size(), count);
    std::size_t i = 0;
    for (const CMessageEntry* entry : entries) {
        SCOPED_TRACE(i);
        ASSERT_EQ(entry, made[i]);
        // Pointers are compared because every subject reads "Hi": equal characters would not show
        // that a text had moved.
        ASSERT_EQ(entry->Subject().data(), subjects[i]);
        ASSERT_EQ(entry->Path(), "/s/" + std::to_string(i));
        ++i;
    }
    EXPECT_EQ(i, count);
}

struct RemovalCase {
    const char* name;
    std::size_t count;
    // Indexes in the order of adding, not places in the shrinking list. They are looked up one by
    // one, so their own order does not matter.
    std::vector<std::size_t> removed;
};

TEST(EntryListTest, RemovedEntriesLeaveTheOthersInOrderAndInPlace) {
    const std::size_t chunk = CEntryList::CHUNK_ENTRIES;
    // With chunk + 2 entries, removing chunk - 1 and chunk leaves a single entry, chunk + 1,
    // behind the gap.
    const RemovalCase cases[] = {
        {"the first", 5, {0}},
        {"one in the middle", 5, {2}},
        {"the last", 5, {4}},
        {"every other one", 5, {1, 3}},
        {"all", 5, {0, 1, 2, 3, 4}},
        {"either side of a chunk's end", chunk + 2, {chunk - 1, chunk}},
        {"a whole chunk", chunk + 1,
         [chunk] {
             // Built and called on the spot: the indexes 0 to chunk - 1, which leave only the
             // entry at index chunk.
             std::vector<std::size_t> all;
             for (std::size_t i = 0; i < chunk; ++i)
                 all.push_back(i);
             return all;
         }()},
    };
    const auto header = MakeHeader({"Ann", {"Bob"}, 25, 8, 15, "Hi"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryList entries;
        std::vector<const CMessageEntry*> made;
        for (std::size_t i = 0; i < c.count; ++i)
            made.push_back(&entries.Add("/s/" + std::to_string(i), *header));
        // Filled in the order of adding, so it is also the order the list must show after the
        // removals.
        std::vector<const CMessageEntry*> kept;
        for (std::size_t i = 0; i < c.count; ++i) {
            // Entries are removed by the address noted when they were added, so earlier removals
            // must not shift those still to come. A removed entry's address is not used again.
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
                kept.push_back(made[i]);
            else
                entries.Remove(*made[i]);
        }
        // The list's iterators yield pointers, so this checks order, number and addresses in one
        // go.
        EXPECT_EQ(std::vector<const CMessageEntry*>(entries.begin(), entries.end()), kept);
        EXPECT_EQ(entries.size(), kept.size());
        EXPECT_EQ(entries.empty(), kept.empty());
        // One added afterwards comes last, the others untouched.
        const CMessageEntry& added = entries.Add("/s/added", *header);
        kept.push_back(&added);
        // In the case "all" this also shows that an emptied list takes entries again.
        EXPECT_EQ(std::vector<const CMessageEntry*>(entries.begin(), entries.end()), kept);
        EXPECT_EQ(added.Path(), "/s/added");
    }
}

TEST(EntryListTest, AMovedListKeepsItsEntriesAndTheOldOneStartsEmpty) {
    const auto header = MakeHeader({"Ann", {"Bob"}, 25, 8, 15, "Hi"});
    CEntryList first;
    // Taken before the move and read after it, through the list that now owns the entry.
    const CMessageEntry* entry = &first.Add("/s/a.plx", *header);
    CEntryList moved = std::move(first);
    // The old list must not write into the blocks it gave away.
    first.Add("/t/b.plx", *MakeHeader({"Cy", {}, 25, 8, 15, "other"}));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ((*first.begin())->Path(), "/t/b.plx");
    ASSERT_EQ(moved.size(), 1u);
    // The same address as before: the move hands the entry over instead of copying it.
    EXPECT_EQ(*moved.begin(), entry);
    // Read after the old list has been written to. Had that reused the same memory, "other" or
    // "Cy" could show up here.
    EXPECT_EQ(Shown(*entry), (std::vector<std::string>{"Hi", "Ann", "to Bob", "/s/a.plx"}));

    // Comes last, since the entry's pointer must not be read once its list is cleared.
    moved.Clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.begin(), moved.end());
}

} // namespace
