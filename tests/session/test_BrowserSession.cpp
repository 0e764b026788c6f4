#include "BrowserFixtures.h"
#include "BrowserSession.h"
#include "PosixFileSystem.h"
#include "ResourceIds.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

// The browser session on a mail store on disk: the scan and the fill, what
// opening a line comes to, closing, marking, Delete and Archive, and a
// second scan that throws everything of the first away. The rules each
// step applies have their own suites; here they are joined as the browser
// joins them.

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

struct CSessionFixture {
    CTempDir dir;
    CBrowserSession session;
    CPosixFileSystem real;
    int sorts = 0;

    CSessionFixture() {
        fs::create_directories(dir.Path() / "basket.in");
        Write("a.plx", {"Ann", {"Bob"}, 1995, 8, 15, "Minutes"});
        Write("b.plx", {"Ann", {"Bob"}, 1994, 3, 1, "Plans"});
        Write("c.plx", {"Bob", {"Ann"}, 1995, 2, 2, "Budget"});
        (void)dir.Write("basket.in/d.plx", "short"); // too short for a header
    }

    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return (dir.Path() / "basket.in" / name).string();
    }
    void Write(const std::string& name, const CMail& mail) const { WriteMail(PathOf(name), mail); }

    CScanReport Scan() {
        CScanSettings settings;
        settings.fileCabinetDir = dir.Path().string() + "/";
        settings.threads = 1;
        return session.Scan(settings, NoPump());
    }
    void ScanAndFill() {
        (void)Scan();
        session.Fill(NoPump());
    }

    [[nodiscard]] int Line(const std::string& text) {
        return session.List().FindLine(&LineNamed(session.List(), text));
    }
    COpenOutcome Open(const std::string& text) {
        return session.OpenLine(Line(text), NoPump(), [this] { ++sorts; });
    }
};

TEST(BrowserSessionTest, ScanReadsTheStoreAndFillListsItsCorrespondents) {
    CSessionFixture f;
    const CScanReport report = f.Scan();
    ASSERT_EQ(report.skipped.size(), 1U);
    EXPECT_EQ(report.skipped[0].path, f.PathOf("d.plx"));
    EXPECT_EQ(f.session.Entries().size(), 3U);
    EXPECT_EQ(f.session.Index().From("Ann").size(), 2U);
    EXPECT_EQ(f.session.List().GetCount(), 0); // the fill comes apart

    f.session.Fill(NoPump());
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob"}));
}

TEST(BrowserSessionTest, OpeningALineTellsWhatItCameTo) {
    CSessionFixture f;
    f.ScanAndFill();
    using EKind = COpenOutcome::EKind;

    EXPECT_EQ(f.session.OpenLine(-1, NoPump(), [] {}).kind, EKind::Nothing);

    COpenOutcome outcome = f.Open("Ann");
    EXPECT_EQ(outcome.kind, EKind::Opened);
    EXPECT_EQ(outcome.inserted, 2);
    EXPECT_EQ(f.sorts, 0);

    outcome = f.Open("Mail from Ann:");
    EXPECT_EQ(outcome.kind, EKind::Opened);
    EXPECT_EQ(outcome.inserted, 2);
    EXPECT_EQ(f.sorts, 1); // the busy text is shown before the sort
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Mail from Ann:", "08/15/95 Minutes",
                                          "03/01/94 Plans", "Mail sent to Ann:", "Bob"}));

    outcome = f.Open("03/01/94 Plans");
    EXPECT_EQ(outcome.kind, EKind::ShowMessage);
    ASSERT_NE(outcome.entry, nullptr);
    EXPECT_EQ(outcome.entry->m_strPath, f.PathOf("b.plx"));
    EXPECT_EQ(f.session.List().GetCount(), 6); // a message line opens nothing below it
}

TEST(BrowserSessionTest, CloseLineClosesOnlyAnOpenFolderLine) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Ann");
    (void)f.Open("Mail from Ann:");

    EXPECT_FALSE(f.session.CloseLine(-1));
    EXPECT_FALSE(f.session.CloseLine(f.Line("08/15/95 Minutes")));
    EXPECT_FALSE(f.session.CloseLine(f.Line("Bob")));
    EXPECT_FALSE(f.session.CloseLine(f.Line("Mail sent to Ann:")));
    EXPECT_EQ(f.session.List().GetCount(), 6);

    EXPECT_TRUE(f.session.CloseLine(f.Line("Ann")));
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob"}));
    EXPECT_FALSE(CMessageList::IsExpanded(f.session.List().GetItemData(0)));
}

TEST(BrowserSessionTest, AMarkOutlivesTheLinesThatShowedIt) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Ann");
    (void)f.Open("Mail from Ann:");
    EXPECT_FALSE(f.session.ToggleMark(-1));
    EXPECT_FALSE(f.session.ToggleMark(f.Line("Ann")));
    ASSERT_TRUE(f.session.ToggleMark(f.Line("08/15/95 Minutes")));
    ASSERT_EQ(f.session.Marked().size(), 1U);

    ASSERT_TRUE(f.session.CloseLine(f.Line("Mail from Ann:")));
    EXPECT_EQ(f.session.Marked().size(), 1U);
    (void)f.Open("Mail from Ann:");
    const int line = f.Line("08/15/95 Minutes");
    EXPECT_TRUE(f.session.List().GetItemData(line)->m_bMarked);
    EXPECT_EQ(f.session.List().GetLineIcon(line), IDB_MARKED);

    ASSERT_TRUE(f.session.ToggleMark(line));
    EXPECT_TRUE(f.session.Marks().Empty());
    EXPECT_EQ(f.session.List().GetLineIcon(line), IDB_MESSAGE);
}

TEST(BrowserSessionTest, DeleteAndArchiveTakeTheMarkedMessagesOut) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Bob");
    (void)f.Open("Mail from Bob:");
    ASSERT_TRUE(f.session.ToggleMark(f.Line("02/02/95 Budget")));

    const COperationReport report = f.session.DeleteMarked(f.real);
    EXPECT_FALSE(report.Failed());
    EXPECT_FALSE(fs::exists(f.PathOf("c.plx")));
    EXPECT_EQ(f.session.Entries().size(), 2U);
    EXPECT_TRUE(f.session.Marks().Empty());
    // Bob sent nothing else; he is still the first recipient of two.
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob", "Mail sent to Bob:"}));

    (void)f.Open("Ann");
    (void)f.Open("Mail from Ann:");
    ASSERT_TRUE(f.session.ToggleMark(f.Line("03/01/94 Plans")));
    const fs::path archive = f.dir.Path() / "ARCHIVE";
    fs::create_directories(archive);
    EXPECT_FALSE(f.session.ArchiveMarked(archive.string() + "/", f.real).Failed());
    EXPECT_TRUE(fs::exists(archive / "b.plx"));
    EXPECT_FALSE(fs::exists(f.PathOf("b.plx")));
    EXPECT_EQ(f.session.Entries().size(), 1U);
    EXPECT_EQ(Texts(f.session.List()),
              (V{"Ann", "Mail from Ann:", "08/15/95 Minutes", "Bob", "Mail sent to Bob:"}));
}

TEST(BrowserSessionTest, ASecondScanThrowsAwayTheLinesTheMarksAndTheEntries) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Ann");
    (void)f.Open("Mail from Ann:");
    ASSERT_TRUE(f.session.ToggleMark(f.Line("08/15/95 Minutes")));
    CRecordingObserver observer;
    f.session.List().SetObserver(&observer);
    f.Write("e.plx", {"Cy", {"Ann"}, 1996, 6, 1, "Party"});

    (void)f.Scan();
    EXPECT_EQ(Structural(observer.m_calls), (V{"about to reset", "reset"}));
    EXPECT_EQ(f.session.List().GetCount(), 0);
    EXPECT_TRUE(f.session.Marks().Empty());
    EXPECT_EQ(f.session.Entries().size(), 4U);
    f.session.List().SetObserver(nullptr);
    f.session.Fill(NoPump());
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob", "Cy"}));
}

} // namespace
