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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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
    // -1 stands for no line at all, 0 is Ann and 1 her open group. The message is at 2, just past
    // the tested range, and its icon must stay unmarked throughout.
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
    // The reference is kept because the mark set is compared by address: it must hold this very
    // entry, not an equal one.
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
    // The index stays valid over the first toggle, since marking changes icons and neither adds
    // nor removes lines.
    const int first = f.list.FindLine(&LineNamed(f.list, "08/15/95 Note"));

    f.Toggle("08/15/95 Note");
    // One toggle changes both lines, because the mark belongs to the message and not to the line
    // it was set on. The second toggle clears both the same way.
    EXPECT_EQ(f.MessageIcons(), (std::vector<std::uint16_t>{IDB_MARKED, IDB_MARKED}));
    EXPECT_TRUE(ToggleMark(f.list, first, f.marks));
    EXPECT_EQ(f.MessageIcons(), (std::vector<std::uint16_t>{IDB_MESSAGE, IDB_MESSAGE}));
}

TEST(MarkClearTest, TheMessagesLinesAreFoundWhereLinesGoingInAndOutMovedThem) {
    CMailFixture f;
    f.store.Add({"Ann", {"Ann"}, 1995, 8, 15, "Note"});
    f.store.Add({"Ann", {"Ann"}, 1995, 8, 16, "Later"});
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Note");
    // Lines go in below the marked one, then above the next one's lines.
    f.Open("Mail sent to Ann:");
    EXPECT_EQ(f.MessageIcons(),
              (std::vector<std::uint16_t>{IDB_MESSAGE, IDB_MARKED, IDB_MESSAGE, IDB_MARKED}));
    f.Toggle("08/16/95 Later");
    f.Collapse("Mail from Ann:");
    f.Toggle("08/15/95 Note");
    EXPECT_EQ(f.MessageIcons(), (std::vector<std::uint16_t>{IDB_MARKED, IDB_MESSAGE}));
    f.Open("Mail from Ann:");
    EXPECT_EQ(f.MessageIcons(),
              (std::vector<std::uint16_t>{IDB_MARKED, IDB_MESSAGE, IDB_MARKED, IDB_MESSAGE}));
    EXPECT_EQ(f.marks.Entries().size(), 1U);
}

TEST(MarkClearTest, AGroupOpenedAgainShowsItsMarks) {
    CMailFixture f;
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"});
    f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Again"});
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Hi");
    // Collapsing removes the message lines and their icons with them, so after reopening the mark
    // can come only from the mark set that is passed to ExpandGroup.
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

    // A failure does not end the run: the second file is still removed, and only the failed
    // message keeps its entry, line and mark.
    const COperationReport report = DeleteMarked(f.data, failing);
    EXPECT_EQ(report.m_nMarked, 2);
    EXPECT_EQ(report.m_nFailed, 1);
    EXPECT_EQ(report.m_strFirstFailed, firstPath);
    EXPECT_EQ(report.m_strReason, std::strerror(EIO));
    EXPECT_TRUE(fs::exists(firstPath));
    EXPECT_FALSE(fs::exists(secondPath));
    EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/15/95 First", "Bob"}));
    EXPECT_EQ(f.IconOf("08/15/95 First"), IDB_MARKED);
    // An ASSERT, because front() on an empty vector in the next check would be undefined.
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
    // Removed behind the browser's back. The aim of the delete is already reached, so the entry,
    // line and mark go without a failure being reported.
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

    // The directory is never created, so the move fails with ENOENT and the message keeps its
    // file, entry, line and mark.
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
    const CMessageEntry& copied = f.store.Add({"Ann", {"Bob"}, 1995, 8, 17, "Copied"});
    const std::string clashPath = clash.Path();
    const std::string movedPath = moved.Path();
    const std::string copiedPath = copied.Path();
    const fs::path archive = fs::path(f.store.Dir()) / "ARCHIVE";
    fs::create_directory(archive);
    // Another message under the first one's name; the very same message, in
    // a file of its own, under the third one's: it was archived before.
    fs::copy_file(movedPath, archive / fs::path(clashPath).filename());
    fs::copy_file(copiedPath, archive / fs::path(copiedPath).filename());
    f.ShowMailFromAnn();
    f.Toggle("08/15/95 Clash");
    f.Toggle("08/16/95 Moved");
    f.Toggle("08/17/95 Copied");

    const COperationReport report = ArchiveMarked(f.data, archive.string(), f.real);
    EXPECT_EQ(report.m_nMarked, 3);
    EXPECT_EQ(report.m_nFailed, 1);
    EXPECT_EQ(report.m_strFirstFailed, clashPath);
    EXPECT_EQ(report.m_strReason, "the archive already holds another file of that name");
    EXPECT_TRUE(report.m_bNameTaken);
    EXPECT_TRUE(fs::exists(clashPath));
    EXPECT_FALSE(fs::exists(movedPath));
    EXPECT_TRUE(fs::exists(archive / fs::path(movedPath).filename()));
    EXPECT_FALSE(fs::exists(copiedPath));
    EXPECT_TRUE(fs::exists(archive / fs::path(copiedPath).filename()));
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
    // Had the archiving moved the file onto itself or removed the source as a duplicate, the
    // message would be lost here.
    EXPECT_TRUE(fs::exists(path));
    // It was the only message, so Ann, her group and Bob all go with it.
    EXPECT_TRUE(Texts(f.list).empty());
    EXPECT_TRUE(f.store.Entries().empty());
    EXPECT_TRUE(f.marks.Empty());
}

// --- Files changed since the scan --------------------------------------------

namespace {

// Another program's change to a marked message file after the scan.
enum class EChange { Fifo, LinkToZero, RenamedOnto, WrittenTo };

void Change(const std::string& path, EChange change) {
    switch (change) {
    case EChange::Fifo:
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case EChange::LinkToZero:
        fs::remove(path);
        fs::create_symlink("/dev/zero", path);
        break;
    case EChange::RenamedOnto: {
        const std::string other = path + ".new";
        WriteMail(other, {"Eve", {"Bob"}, 1995, 8, 15, "Unseen"});
        fs::rename(other, path);
        break;
    }
    case EChange::WrittenTo:
        std::ofstream(path, std::ios::binary | std::ios::app) << "more";
        break;
    }
}

// What the path holds, as it bears on the change: a FIFO, a link's target,
// or the file's bytes.
std::string Held(const std::string& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (status.type() == fs::file_type::fifo)
        return "fifo";
    if (status.type() == fs::file_type::symlink)
        return "link to " + fs::read_symlink(path).string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// While a FIFO is tested, a writer that opens it without waiting, whenever
// a reader has it open, writes a little and closes it: an operation that
// opened the FIFO to read it, as it must not, then reads to its end instead
// of waiting forever, so that the fault shows as a failed test, not a hung
// suite.
class CFifoRelief {
public:
    explicit CFifoRelief(std::string path) : m_strPath(std::move(path)) {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    (void)!::write(fd, "x", 1);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~CFifoRelief() {
        m_stop = true;
        m_thread.join();
    }
    CFifoRelief(const CFifoRelief&) = delete;
    CFifoRelief& operator=(const CFifoRelief&) = delete;

private:
    std::string m_strPath;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

// A marked message file that another program changed after the scan: a
// FIFO, a link to an endless device or a new message put in its place, or
// more written to it. Delete and Archive (on one file system, and across
// file systems) fail on it with the reason, never wait and leave it as it is,
// while the other marked message goes.
TEST(ChangedFileTest, AFileThatIsNoLongerTheOneListedIsLeftAsItIs) {
    struct Case {
        EChange change;
        const char* reason;
        const char* what;
    };
    const std::string notAFile =
        "the message file's name now leads to something that is not a plain file";
    const std::string changed = "another program changed the message file meanwhile";
    const Case cases[] = {
        {EChange::Fifo, notAFile.c_str(), "a FIFO"},
        {EChange::LinkToZero, notAFile.c_str(), "a link to /dev/zero"},
        {EChange::RenamedOnto, changed.c_str(), "a new message renamed onto it"},
        {EChange::WrittenTo, changed.c_str(), "written to"},
    };
    enum class EOperation { Delete, Archive, ArchiveAcross };
    for (const Case& c : cases) {
        for (const EOperation operation :
             {EOperation::Delete, EOperation::Archive, EOperation::ArchiveAcross}) {
            CMailFixture f;
            const std::string path = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"}).Path();
            const std::string other = f.store.Add({"Ann", {"Bob"}, 1995, 8, 16, "Other"}).Path();
            const fs::path archive = fs::path(f.store.Dir()) / "ARCHIVE";
            fs::create_directory(archive);
            f.ShowMailFromAnn();
            f.Toggle("08/15/95 Hi");
            f.Toggle("08/16/95 Other");
            Change(path, c.change);
            const std::string before = Held(path);
            CFailingFileSystem across;
            across.LinkAcrossDevices();
            COperationReport report;
            {
                std::optional<CFifoRelief> relief;
                if (c.change == EChange::Fifo)
                    relief.emplace(path);
                report = operation == EOperation::Delete ? DeleteMarked(f.data, f.real)
                         : operation == EOperation::Archive
                             ? ArchiveMarked(f.data, archive.string(), f.real)
                             : ArchiveMarked(f.data, archive.string(), across);
            }
            const std::string what =
                std::string(c.what) + ", operation " + std::to_string(static_cast<int>(operation));
            EXPECT_EQ(report.m_nFailed, 1) << what;
            EXPECT_EQ(report.m_strFirstFailed, path) << what;
            EXPECT_EQ(report.m_strReason, c.reason) << what;
            EXPECT_EQ(Held(path), before) << what;
            EXPECT_FALSE(fs::exists(other)) << what;
            EXPECT_EQ(fs::exists(archive / "m1.plx"), operation != EOperation::Delete) << what;
            EXPECT_FALSE(fs::exists(fs::symlink_status(archive / "m0.plx"))) << what;
            EXPECT_EQ(Texts(f.list), (V{"Ann", "Mail from Ann:", "08/15/95 Hi", "Bob"})) << what;
        }
    }
}

// A new message renamed onto a listed message's name before the line is
// marked: the mark finds it is not the file the scan read, and Delete and
// Archive refuse it as changed, leaving it as it is.
TEST(ChangedFileTest, AFileReplacedBeforeItIsMarkedIsLeftAsItIs) {
    for (const bool archive : {false, true}) {
        CMailFixture f;
        const std::string path = f.store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Hi"}).Path();
        const fs::path archiveDir = fs::path(f.store.Dir()) / "ARCHIVE";
        fs::create_directory(archiveDir);
        f.ShowMailFromAnn();
        Change(path, EChange::RenamedOnto);
        const std::string before = Held(path);
        f.Toggle("08/15/95 Hi");
        const COperationReport report = archive ? ArchiveMarked(f.data, archiveDir.string(), f.real)
                                                : DeleteMarked(f.data, f.real);
        EXPECT_EQ(report.m_nFailed, 1) << archive;
        EXPECT_EQ(report.m_strReason, "another program changed the message file meanwhile")
            << archive;
        EXPECT_EQ(Held(path), before) << archive;
        EXPECT_TRUE(fs::is_empty(archiveDir)) << archive;
    }
}
