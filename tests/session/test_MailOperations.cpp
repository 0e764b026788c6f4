// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "EntryIndex.h"
#include "FailingFileSystem.h"
#include "LineExpansion.h"
#include "LineKinds.h"
#include "MailOperations.h"
#include "MarkSet.h"
#include "PosixFileSystem.h"
#include "ResourceIds.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

// Mark/Clear, Delete and Archive on the browser's entries, marks and lines,
// with the list filled and opened as the browser fills and opens it.

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

struct CMailFixture {
    CEntryStore store;
    CMessageList list;
    CEntryIndex index;
    CMarkSet marks;
    CPosixFileSystem real;
    CMailData data{store.Entries(), marks, index, list};

    // The correspondent lines of every entry added so far.
    void Fill() {
        index = CEntryIndex(store.Entries(), NoPump());
        for (const std::string& name : index.Names())
            AddCorrespondent(list, name);
    }
    // Fills the list, then opens Ann and her "Mail from" group.
    void ShowMailFromAnn() {
        Fill();
        Open("Ann");
        Open("Mail from Ann:");
    }
    // A double-click on the closed folder line with this text.
    void Open(const std::string& text) {
        CListLine& line = LineNamed(list, text);
        if (line.m_nKind == LINE_CORRESPONDENT)
            ASSERT_GT(ExpandCorrespondent(list, line, index), 0) << text;
        else
            ASSERT_GT(ExpandGroup(list, line, index, marks, NoPump(), [] {}), 0) << text;
    }
    void Collapse(const std::string& text) {
        ASSERT_TRUE(list.Collapse(list.FindLine(&LineNamed(list, text)))) << text;
    }
    // Mark/Clear on the line with this text.
    void Toggle(const std::string& text) {
        ASSERT_TRUE(ToggleMark(list, list.FindLine(&LineNamed(list, text)), marks)) << text;
    }
    // The icons of the message lines, from the top.
    [[nodiscard]] std::vector<std::uint16_t> MessageIcons() const {
        std::vector<std::uint16_t> icons;
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetItemData(i)->m_nKind == LINE_MESSAGE)
                icons.push_back(RowAt(list, i).ids.back());
        }
        return icons;
    }
    [[nodiscard]] std::uint16_t IconOf(const std::string& text) {
        return RowAt(list, list.FindLine(&LineNamed(list, text))).ids.back();
    }
};

} // namespace

// --- Mark/Clear --------------------------------------------------------------

TEST(MarkClearTest, OnlyAMessageLineCanBeMarked) {
    CMailFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    f.ShowMailFromAnn();
    const V texts = Texts(f.list);
    for (const int line : {-1, 0, 1}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ToggleMark(f.list, line, f.marks));
        EXPECT_TRUE(f.marks.Empty());
        EXPECT_EQ(Texts(f.list), texts);
        EXPECT_EQ(f.IconOf("08/15/95 Hi"), IDB_MESSAGE);
    }
}

TEST(MarkClearTest, TwiceOnAMessageLineRestoresIt) {
    CMailFixture f;
    CMessageEntry& hi = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    f.ShowMailFromAnn();

    f.Toggle("08/15/95 Hi");
    EXPECT_EQ(f.IconOf("08/15/95 Hi"), IDB_MARKED);
    EXPECT_EQ(f.marks.Entries(), std::vector<CMessageEntry*>{&hi});
    f.Toggle("08/15/95 Hi");
    EXPECT_EQ(f.IconOf("08/15/95 Hi"), IDB_MESSAGE);
    EXPECT_TRUE(f.marks.Empty());
}

TEST(MarkClearTest, EveryLineOfTheMessageShowsItsMark) {
    CMailFixture f;
    // Ann wrote to herself: the message stands under both of her groups.
    f.store.Add({"Ann", {"Ann"}, 1995, 8, 15, "Note"});
    f.ShowMailFromAnn();
    f.Open("Mail sent to Ann:");
    const int first = f.list.FindLine(&LineNamed(f.list, "08/15/95 Note"));

    f.Toggle("08/15/95 Note");
    EXPECT_EQ(f.MessageIcons(), (std::vector<std::uint16_t>{IDB_MARKED, IDB_MARKED}));
    EXPECT_TRUE(ToggleMark(f.list, first, f.marks));
    EXPECT_EQ(f.MessageIcons(), (std::vector<std::uint16_t>{IDB_MESSAGE, IDB_MESSAGE}));
}

TEST(MarkClearTest, AGroupOpenedAgainShowsItsMarks) {
    CMailFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Again"});
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Hi");
    f.Collapse("Mail from Ann:");
    f.Open("Mail from Ann:");
    EXPECT_EQ(f.IconOf("08/15/95 Hi"), IDB_MARKED);
    EXPECT_EQ(f.IconOf("08/16/95 Again"), IDB_MESSAGE);
}

// --- Delete ------------------------------------------------------------------

// What Delete leaves of the lines when every marked file goes: a message
// line shown or hidden by a collapse, a group and a correspondent left
// without mail, and the look of the lines that stay.
TEST(DeleteMarkedTest, TheLinesLeftWithoutMailGoWithTheirMessages) {
    struct CCase {
        const char* name;
        std::vector<CMail> mails;
        std::vector<std::string> opened; // after Ann and her "Mail from" group
        std::size_t marked;              // of mails
        std::string markedLine;
        std::vector<std::string> collapsed; // after the mark
        V texts;
        // A line whose row is checked afterwards (none when empty), and its row.
        std::string line;
        CRow row;
    };
    const CCase cases[] = {
        // Bob's line goes too: his only message was this one, never shown.
        {"the only message takes its group and correspondent with it",
         {{"Ann", {"Bob"}, 1995, 8, 15, "Hi"}, {"Cy", {"Dee"}, 1995, 8, 15, "Other"}},
         {},
         0,
         "08/15/95 Hi",
         {},
         {"Cy", "Dee"},
         "",
         {}},
        // The newer stands above the older; deleting the lower one leaves
        // the upper one last.
        {"the survivor of two shown messages gets the corner",
         {{"Ann", {"Bob"}, 1995, 8, 15, "Older"}, {"Ann", {"Bob"}, 1995, 8, 16, "Newer"}},
         {},
         0,
         "08/15/95 Older",
         {},
         {"Ann", "Mail from Ann:", "08/16/95 Newer", "Bob"},
         "08/16/95 Newer",
         {IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}},
        {"a message hidden by collapsing is deleted with its lines",
         {{"Ann", {"Bob"}, 1995, 8, 15, "Hi"}, {"Cy", {"Dee"}, 1995, 8, 15, "Other"}},
         {},
         0,
         "08/15/95 Hi",
         {"Mail from Ann:"},
         {"Cy", "Dee"},
         "",
         {}},
        // "Mail sent to Ann:" goes below her open "Mail from" group: no
        // connector is left to lead to it.
        {"a message to its own sender loses both lines",
         {{"Ann", {"Ann"}, 1995, 8, 15, "Note"}, {"Ann", {"Bob"}, 1995, 8, 16, "Hi"}},
         {"Mail sent to Ann:"},
         0,
         "08/15/95 Note",
         {},
         {"Ann", "Mail from Ann:", "08/16/95 Hi", "Bob"},
         "08/16/95 Hi",
         {IDB_BLANK, IDB_BLANK, IDB_CORNER, IDB_MESSAGE}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMailFixture f;
        std::vector<std::string> paths;
        for (const CMail& mail : c.mails)
            paths.push_back(f.store.Add(mail).Path());
        f.ShowMailFromAnn();
        for (const std::string& text : c.opened)
            f.Open(text);
        f.Toggle(c.markedLine);
        for (const std::string& text : c.collapsed)
            f.Collapse(text);
        const std::size_t before = f.store.Entries().size();

        const COperationReport report = DeleteMarked(f.data, f.real);
        EXPECT_FALSE(report.Failed());
        EXPECT_EQ(Texts(f.list), c.texts);
        if (!c.line.empty()) {
            EXPECT_EQ(RowAt(f.list, f.list.FindLine(&LineNamed(f.list, c.line))), c.row);
        }
        EXPECT_EQ(f.store.Entries().size(), before - 1);
        EXPECT_TRUE(f.marks.Empty());
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(fs::exists(paths[i]), i != c.marked) << paths[i];
        // Each group line left holds what is left of its group.
        for (int i = 0; i < f.list.GetCount(); ++i) {
            const CListLine& line = *f.list.GetItemData(i);
            if (line.m_nKind != LINE_FROM && line.m_nKind != LINE_SENT_TO)
                continue;
            const std::string& name = line.m_pParent->m_strText;
            EXPECT_EQ(
                line.m_nMessages,
                (line.m_nKind == LINE_FROM ? f.index.From(name) : f.index.SentTo(name)).size())
                << line.m_strText;
        }
    }
}

TEST(DeleteMarkedTest, AFileThatCannotBeRemovedIsReportedAndStaysListedAndMarked) {
    CMailFixture f;
    const CMessageEntry& first = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "First"});
    const CMessageEntry& second = f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Second"});
    const std::string firstPath = first.Path();
    const std::string secondPath = second.Path();
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 First");
    f.Toggle("08/16/95 Second");
    // Entry list order: the first file's removal is the one that fails.
    CFailingFileSystem failing(EFsStep::Remove, 1);

    const COperationReport report = DeleteMarked(f.data, failing);
    EXPECT_EQ(report.m_nMarked, 2);
    EXPECT_EQ(report.m_nFailed, 1);
    EXPECT_EQ(report.m_strFirstFailed, firstPath);
    EXPECT_EQ(report.m_strReason, std::strerror(EIO));
    EXPECT_TRUE(fs::exists(firstPath));
    EXPECT_FALSE(fs::exists(secondPath));
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/15/95 First", "Bob"}));
    EXPECT_EQ(f.IconOf("08/15/95 First"), IDB_MARKED);
    ASSERT_EQ(f.marks.Entries().size(), 1U);
    EXPECT_EQ(f.marks.Entries().front()->Path(), firstPath);
}

TEST(DeleteMarkedTest, AFileAnotherProgramRemovedCountsAsDeleted) {
    CMailFixture f;
    const CMessageEntry& gone = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Gone"});
    const std::string path = gone.Path();
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Kept"});
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Gone");
    fs::remove(path);

    EXPECT_FALSE(DeleteMarked(f.data, f.real).Failed());
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/16/95 Kept", "Bob"}));
    EXPECT_EQ(f.store.Entries().size(), 1U);
    EXPECT_TRUE(f.marks.Empty());
}

// --- Archive -----------------------------------------------------------------

TEST(ArchiveMarkedTest, AMissingArchiveDirectoryMovesNothingAndKeepsEveryLine) {
    CMailFixture f;
    const CMessageEntry& hi = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Again"});
    const std::string path = hi.Path();
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Hi");
    const V texts = Texts(f.list);

    const COperationReport report = ArchiveMarked(f.data, f.store.Dir() + "NOSUCH/", f.real);
    EXPECT_EQ(report.m_nFailed, 1);
    EXPECT_EQ(report.m_strFirstFailed, path);
    EXPECT_EQ(report.m_strReason, std::strerror(ENOENT));
    EXPECT_EQ(Texts(f.list), texts);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(f.store.Entries().size(), 2U);
    EXPECT_EQ(f.marks.Entries().size(), 1U);
    EXPECT_EQ(f.IconOf("08/15/95 Hi"), IDB_MARKED);
}

TEST(ArchiveMarkedTest, OnlyTheMessagesReallyArchivedLeaveTheBrowser) {
    CMailFixture f;
    const CMessageEntry& clash = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Clash"});
    const CMessageEntry& moved = f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Moved"});
    const std::string clashPath = clash.Path();
    const std::string movedPath = moved.Path();
    const fs::path archive = fs::path(f.store.Dir()) / "ARCHIVE";
    fs::create_directory(archive);
    fs::copy_file(clashPath, archive / fs::path(clashPath).filename());
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Clash");
    f.Toggle("08/16/95 Moved");

    const COperationReport report = ArchiveMarked(f.data, archive.string(), f.real);
    EXPECT_EQ(report.m_nMarked, 2);
    EXPECT_EQ(report.m_nFailed, 1);
    EXPECT_EQ(report.m_strFirstFailed, clashPath);
    EXPECT_EQ(report.m_strReason, "the archive already holds another file of that name");
    EXPECT_TRUE(fs::exists(clashPath));
    EXPECT_FALSE(fs::exists(movedPath));
    EXPECT_TRUE(fs::exists(archive / fs::path(movedPath).filename()));
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/15/95 Clash", "Bob"}));
    EXPECT_EQ(f.IconOf("08/15/95 Clash"), IDB_MARKED);
    EXPECT_EQ(f.marks.Entries().size(), 1U);
}

TEST(ArchiveMarkedTest, AMessageAlreadyInTheArchiveLeavesTheBrowserAndKeepsItsFile) {
    CMailFixture f;
    const CMessageEntry& hi = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    const std::string path = hi.Path();
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Hi");

    // The store's directory is the archive: the message already lies there.
    EXPECT_FALSE(ArchiveMarked(f.data, f.store.Dir(), f.real).Failed());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(Texts(f.list).empty());
    EXPECT_TRUE(f.store.Entries().empty());
    EXPECT_TRUE(f.marks.Empty());
}
