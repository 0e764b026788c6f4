// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "BrowserSession.h"
#include "OtherUser.h"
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

    // Ann writes to Bob twice and Bob to Ann once, so both have mail in both groups. The numbers
    // are year, month and day: 1995, 8, 15 is listed as 08/15/95.
    CSessionFixture() {
        fs::create_directories(dir.Path() / "basket.in");
        Write("a.plx", {"Ann", {"Bob"}, 1995, 8, 15, "Minutes"});
        Write("b.plx", {"Ann", {"Bob"}, 1994, 3, 1, "Plans"});
        Write("c.plx", {"Bob", {"Ann"}, 1995, 2, 2, "Budget"});
        (void)dir.Write("basket.in/d.plx", "short"); // too short for a header
    }

    // Tests compare this string with the paths the session reports, so it has to match them in
    // spelling and not merely name the same file.
    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return (dir.Path() / "basket.in" / name).string();
    }
    void Write(const std::string& name, const CMail& mail) const { WriteMail(PathOf(name), mail); }

    [[nodiscard]] CScanSettings Settings() const {
        CScanSettings settings;
        settings.m_strFileCabinetDir = dir.Path().string() + "/";
        settings.m_nThreads = 1;
        return settings;
    }
    CScanReport Scan() { return session.Scan(Settings(), NoPump()); }
    CScanReport Rebuild(IPump& pump = NoPump(), int top = -1) {
        return session.Rebuild(Settings(), pump, top);
    }
    [[nodiscard]] std::string Selected() const {
        const int line = session.List().GetCurSel();
        return line < 0 ? std::string("(none)") : TextAt(session.List(), line);
    }
    [[nodiscard]] V Picked() const {
        V picked;
        for (int i = 0; i < session.List().GetCount(); ++i) {
            if (session.List().GetItemData(i)->m_bPicked)
                picked.push_back(TextAt(session.List(), i));
        }
        return picked;
    }
    void ScanAndFill() {
        (void)Scan();
        session.Fill(NoPump());
    }

    // Ann's lines with her mail, and Bob's.
    void OpenAnnsMailAndBob() {
        ScanAndFill();
        (void)Open("Ann");
        (void)Open("Mail from Ann:");
        (void)Open("Bob");
    }

    // The index holds until lines are next inserted or removed, so tests look it up again after
    // such a step. A text that is not listed throws.
    [[nodiscard]] int Line(const std::string& text) {
        return session.List().FindLine(&LineNamed(session.List(), text));
    }
    // The callback counts its calls in sorts, which lets a test see whether opening a line
    // announced a sort.
    COpenOutcome Open(const std::string& text) {
        return session.OpenLine(Line(text), NoPump(), [this] { ++sorts; });
    }
};

TEST(BrowserSessionTest, ScanReadsTheStoreAndFillListsItsCorrespondents) {
    CSessionFixture f;
    const CScanReport report = f.Scan();
    // The file that is too short is reported with its path and does not keep the other three from
    // being read.
    ASSERT_EQ(report.m_skipped.size(), 1U);
    EXPECT_EQ(report.m_skipped[0].m_strPath, f.PathOf("d.plx"));
    EXPECT_EQ(f.session.Entries().size(), 3U);
    EXPECT_EQ(f.session.Index().From("Ann").size(), 2U);
    EXPECT_EQ(f.session.List().GetCount(), 0); // the fill comes apart

    f.session.Fill(NoPump());
    // Both names occur as sender and as recipient in the three mails, yet each is listed once.
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob"}));
}

TEST(BrowserSessionTest, OpeningALineTellsWhatItCameTo) {
    CSessionFixture f;
    f.ScanAndFill();
    using EKind = COpenOutcome::EKind;

    EXPECT_EQ(f.session.OpenLine(-1, NoPump(), [] {}).m_kind, EKind::Nothing);

    COpenOutcome outcome = f.Open("Ann");
    EXPECT_EQ(outcome.m_kind, EKind::Opened);
    EXPECT_EQ(outcome.m_nInserted, 2);
    // Opening a correspondent inserts its two groups and calls for no sort; the messages of a
    // group, opened next, do.
    EXPECT_EQ(f.sorts, 0);

    outcome = f.Open("Mail from Ann:");
    EXPECT_EQ(outcome.m_kind, EKind::Opened);
    EXPECT_EQ(outcome.m_nInserted, 2);
    EXPECT_EQ(f.sorts, 1); // the busy text is shown before the sort
    // The newer message stands first: August 1995 above March 1994.
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Mail from Ann:", "08/15/95 Minutes",
                                          "03/01/94 Plans", "Mail sent to Ann:", "Bob"}));

    outcome = f.Open("03/01/94 Plans");
    EXPECT_EQ(outcome.m_kind, EKind::ShowMessage);
    ASSERT_NE(outcome.m_pEntry, nullptr);
    EXPECT_EQ(outcome.m_pEntry->Path(), f.PathOf("b.plx"));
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
    EXPECT_FALSE(f.session.List().GetItemData(0)->m_bExpanded);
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
    EXPECT_EQ(RowAt(f.session.List(), line).ids.back(), IDB_MARKED);

    ASSERT_TRUE(f.session.ToggleMark(line));
    EXPECT_TRUE(f.session.Marks().Empty());
    EXPECT_EQ(RowAt(f.session.List(), line).ids.back(), IDB_MESSAGE);
}

TEST(BrowserSessionTest, DeleteAndArchiveTakeTheMarkedMessagesOut) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Bob");
    (void)f.Open("Mail from Bob:");
    ASSERT_TRUE(f.session.ToggleMark(f.Line("02/02/95 Budget")));

    // The real file system is passed in, so the checks below see the file itself disappear.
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
    // Ann has no "Mail sent to Ann:" group here, because the one mail to her was the Budget
    // message deleted above. Bob's group stays, as Minutes is still addressed to him.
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
    // The observer is attached after the lines are opened and marked, so it records the second
    // scan alone.
    f.session.List().SetObserver(&observer);
    f.Write("e.plx", {"Cy", {"Ann"}, 1996, 6, 1, "Party"});

    (void)f.Scan();
    // The lines go in a single reset, not by removals one at a time, and the scan does this before
    // any fill.
    EXPECT_EQ(Structural(observer.m_calls), (V{"about to reset", "reset"}));
    EXPECT_EQ(f.session.List().GetCount(), 0);
    EXPECT_TRUE(f.session.Marks().Empty());
    EXPECT_EQ(f.session.Entries().size(), 4U);
    // The observer is declared after the fixture and is destroyed first, so it is detached before
    // it goes out of scope.
    f.session.List().SetObserver(nullptr);
    f.session.Fill(NoPump());
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Bob", "Cy"}));
}

TEST(BrowserSessionTest, ARebuildKeepsOpenLinesSelectionAndMarksOfWhatIsStillListed) {
    CSessionFixture f;
    f.OpenAnnsMailAndBob();
    ASSERT_TRUE(f.session.ToggleMark(f.Line("08/15/95 Minutes")));
    ASSERT_TRUE(f.session.ToggleMark(f.Line("03/01/94 Plans")));
    f.session.List().SetCurSel(f.Line("03/01/94 Plans"));
    // Another program takes one message away and brings a new one.
    fs::remove(f.PathOf("b.plx"));
    f.Write("e.plx", {"Ann", {"Cy"}, 1996, 6, 1, "Party"});

    const CScanReport report = f.Rebuild();
    EXPECT_FALSE(report.m_bStopped);
    EXPECT_EQ(Texts(f.session.List()),
              (V{"Ann", "Mail from Ann:", "06/01/96 Party", "08/15/95 Minutes",
                 "Mail sent to Ann:", "Bob", "Mail from Bob:", "Mail sent to Bob:", "Cy"}));
    EXPECT_EQ(f.Selected(), "Mail from Ann:"); // its message went: the nearest parent
    ASSERT_EQ(f.session.Marked().size(), 1U);
    EXPECT_EQ(f.session.Marked()[0]->Path(), f.PathOf("a.plx"));
    EXPECT_TRUE(f.session.List().GetItemData(f.Line("08/15/95 Minutes"))->m_bMarked);

    // Delete acts only on marked messages still listed.
    f.Write("b.plx", {"Ann", {"Bob"}, 1994, 3, 1, "Plans"});
    EXPECT_EQ(f.session.DeleteMarked(f.real).m_nFailed, 0);
    EXPECT_FALSE(fs::exists(f.PathOf("a.plx")));
    EXPECT_TRUE(fs::exists(f.PathOf("b.plx")));
    EXPECT_TRUE(fs::exists(f.PathOf("e.plx")));
}

// The view's first line is kept by what it stands for: it moves with the
// lines that go or come above it, and is none once it went itself.
TEST(BrowserSessionTest, ARebuildTellsWhereTheFirstLineInViewStandsNow) {
    CSessionFixture f;
    f.OpenAnnsMailAndBob();
    ASSERT_EQ(f.Line("Bob"), 5);
    fs::remove(f.PathOf("b.plx")); // a line above Bob's goes
    (void)f.Rebuild(NoPump(), 5);
    EXPECT_EQ(f.session.TopLine(), 4);
    EXPECT_EQ(f.Line("Bob"), 4);

    (void)f.Rebuild(NoPump(), f.Line("08/15/95 Minutes"));
    EXPECT_EQ(f.session.TopLine(), f.Line("08/15/95 Minutes"));
    fs::remove(f.PathOf("a.plx"));
    (void)f.Rebuild(NoPump(), f.Line("08/15/95 Minutes"));
    EXPECT_EQ(f.session.TopLine(), -1);

    // A stopped scan leaves the view where it stands.
    CStopAfterFilesPump stopAtOnce(1);
    EXPECT_TRUE(f.Rebuild(stopAtOnce, 2).m_bStopped);
    EXPECT_EQ(f.session.TopLine(), 2);
}

TEST(BrowserSessionTest, AStoppedScanChangesNothingAndAStoppedFirstScanLeavesNothing) {
    CSessionFixture f;
    CStopAfterFilesPump stopAtOnce(1);
    // There is no earlier scan to fall back on here, so the session stays empty.
    EXPECT_TRUE(f.session.Rebuild(f.Settings(), stopAtOnce).m_bStopped);
    EXPECT_TRUE(f.session.Entries().empty());
    EXPECT_EQ(f.session.List().GetCount(), 0);

    f.ScanAndFill();
    (void)f.Open("Ann");
    f.session.Select(f.Line("Mail from Ann:"), ESelectHow::Only);
    f.Write("e.plx", {"Cy", {"Dee"}, 1996, 6, 1, "Party"});
    CStopAfterFilesPump stopAfterTwo(2);
    // A finished scan would have brought a fourth entry and the lines Cy and Dee. The stopped one
    // leaves the entries, open lines and selection as they were.
    EXPECT_TRUE(f.Rebuild(stopAfterTwo).m_bStopped);
    EXPECT_EQ(f.session.Entries().size(), 3U);
    EXPECT_EQ(Texts(f.session.List()), (V{"Ann", "Mail from Ann:", "Mail sent to Ann:", "Bob"}));
    EXPECT_EQ(f.Selected(), "Mail from Ann:");
}

// What the browser shows after its scans: the settings the list came
// from, the summary of it and the notice, each from the right scan.
TEST(BrowserSessionTest, TheBrowsersScansKeepTheSettingsTheListCameFromAndItsNotice) {
    CSessionFixture f;
    CScanSettings first = f.Settings();
    first.m_strSearch = "minutes";
    CStopAfterFilesPump stopAtOnce(1);
    EXPECT_TRUE(f.session.ScanStore(first, stopAtOnce).m_bStopped);
    EXPECT_TRUE(f.session.IsBuilt());
    // A stopped first scan still names what it was asked for.
    EXPECT_EQ(f.session.Scanned().m_strSearch, "MINUTES");
    ASSERT_TRUE(f.session.Notice().has_value());
    EXPECT_EQ(f.session.IdleText(), "Reading mail stopped");
    EXPECT_EQ(f.session.SkippedPane().m_strText, ""); // nothing listed, nothing skipped
    f.session.Fill(NoPump());                         // the window fills the list once it is made

    // Every later scan is a rebuild, which fills the list itself.
    (void)f.session.ScanStore(f.Settings(), NoPump());
    EXPECT_FALSE(f.session.Notice().has_value());
    EXPECT_EQ(f.session.IdleText(), "Ready");
    EXPECT_EQ(f.session.SkippedPane().m_strText, "1 file skipped");
    EXPECT_EQ(f.session.CorrespondentCount(), 2U);
    EXPECT_EQ(f.session.SummaryText(), "3 messages, 2 correspondents; since 1/1/90");
    (void)f.Open("Ann");
    EXPECT_EQ(f.session.CorrespondentCount(), 2U); // open lines are no correspondents

    // A stopped rebuild keeps the list, and with it the settings it came
    // from and its skipped-files pane; the status bar says the stop, and no
    // notice covers the lines.
    CScanSettings later = f.Settings();
    later.m_strSearch = "plans";
    CStopAfterFilesPump stopAfterTwo(2);
    EXPECT_TRUE(f.session.ScanStore(later, stopAfterTwo).m_bStopped);
    EXPECT_EQ(f.session.Scanned().m_strSearch, "");
    EXPECT_FALSE(f.session.Notice().has_value());
    EXPECT_EQ(f.session.IdleText().rfind("Reading mail stopped: the list is as it was before", 0),
              0U)
        << f.session.IdleText();
    EXPECT_EQ(f.session.SkippedPane().m_strText, "1 file skipped");
    EXPECT_EQ(f.session.SummaryText(), "3 messages, 2 correspondents; since 1/1/90");
}

// A directory that cannot be listed hides none of the mail that can: the
// notice fills the list only when the File Cabinet directory gives nothing,
// and the skipped-files pane names each unreadable directory.
TEST(BrowserSessionTest, AnUnreadableDirectoryLeavesTheReadableMailListed) {
    const struct {
        const char* what;
        bool cabinet; // the File Cabinet directory is there
        bool archive; // the archive directory is there, with a message
        V lines;
        const char* pane;
    } cases[] = {
        {"both missing, said in the list", false, false, {}, ""},
        {"cabinet missing", false, true, {"Cy", "Dee"}, "1 directory not read"},
        {"archive missing", true, false, {"Ann", "Bob"}, "1 directory not read, 1 file skipped"},
    };
    for (const auto& c : cases) {
        CSessionFixture f;
        CScanSettings settings = f.Settings();
        settings.m_bIncludeArchives = true;
        settings.m_strArchiveDir = (f.dir.Path() / "archive").string() + "/";
        if (c.archive) {
            fs::create_directories(f.dir.Path() / "archive");
            WriteMail((f.dir.Path() / "archive" / "e.plx").string(),
                      {"Cy", {"Dee"}, 1996, 6, 1, "Old"});
        }
        if (!c.cabinet)
            settings.m_strFileCabinetDir = (f.dir.Path() / "gone").string() + "/";
        (void)f.session.ScanStore(settings, NoPump());
        f.session.Fill(NoPump());
        EXPECT_EQ(Texts(f.session.List()), c.lines) << c.what;
        EXPECT_EQ(f.session.Notice().has_value(), c.lines.empty()) << c.what;
        EXPECT_EQ(f.session.SkippedPane().m_strText, c.pane) << c.what;
    }
}

// A cabinet folder its owner locked (mode 000), scanned by another user:
// root reads any directory, so the scan runs as that user in a child. The
// suite runs no threads of its own between tests, and the scan here takes
// one, so the child may run it whole.
TEST(BrowserSessionTest, ALockedCabinetFolderLeavesTheOthersListed) {
    if (!CanRunAsOtherUser())
        GTEST_SKIP() << "only root can scan as another user";
    CSessionFixture f;
    const fs::path locked = f.dir.Path() / "cabinet" / "Work";
    fs::create_directories(locked);
    WriteMail((locked / "w.plx").string(), {"Cy", {"Dee"}, 1996, 6, 1, "Private"});
    for (const fs::path& open : {f.dir.Path(), f.dir.Path() / "basket.in", locked.parent_path()})
        fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    for (const char* name : {"a.plx", "b.plx", "c.plx", "d.plx"})
        fs::permissions(f.PathOf(name), fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
    fs::permissions(locked, fs::perms::none);
    const std::optional<bool> listed = AsOtherUser([&] {
        (void)f.session.ScanStore(f.Settings(), NoPump());
        f.session.Fill(NoPump());
        const std::string& details = f.session.SkippedPane().m_strDetails;
        return Texts(f.session.List()) == V{"Ann", "Bob"} && !f.session.Notice() &&
               f.session.IdleText() == "Ready" &&
               f.session.SkippedPane().m_strText == "1 directory not read, 1 file skipped" &&
               details.find("the folder \u2068" + locked.string() + "\u2069: Permission denied") !=
                   std::string::npos;
    });
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(listed.has_value()) << "the child could not become another user";
    EXPECT_TRUE(*listed);
}

TEST(BrowserSessionTest, TreeKeysOpenCloseAndMoveAlongTheTree) {
    CSessionFixture f;
    f.ScanAndFill();
    using EKind = COpenOutcome::EKind;
    // The index is looked up anew for each call, because the calls in between open and close
    // lines.
    const auto right = [&](const std::string& line) {
        return f.session.Right(f.Line(line), NoPump(), [] {});
    };

    COpenOutcome outcome = right("Ann");
    EXPECT_EQ(outcome.m_kind, EKind::Opened);
    EXPECT_EQ(outcome.m_nInserted, 2);
    f.session.List().SetCurSel(f.Line("Ann"));
    // On an open line Right moves the selection and reports Nothing, since the outcome tells about
    // opening and not about movement.
    EXPECT_EQ(right("Ann").m_kind, EKind::Nothing); // open: to its first child
    EXPECT_EQ(f.Selected(), "Mail from Ann:");
    EXPECT_EQ(f.session.Expand(f.Line("Ann"), NoPump(), [] {}).m_kind, EKind::Nothing);

    EXPECT_EQ(right("Mail from Ann:").m_nInserted, 2);
    f.session.List().SetCurSel(f.Line("03/01/94 Plans"));
    EXPECT_EQ(right("03/01/94 Plans").m_kind, EKind::Nothing); // a message opens nothing here
    EXPECT_EQ(f.session.List().GetCount(), 6);

    EXPECT_TRUE(f.session.Left(f.Line("03/01/94 Plans")));
    EXPECT_EQ(f.Selected(), "Mail from Ann:");
    EXPECT_TRUE(f.session.Left(f.Line("Mail from Ann:"))); // closes
    // The first Left took the group's two messages out, 6 lines to 4; the next one finds the group
    // closed and goes up to Ann.
    EXPECT_EQ(f.session.List().GetCount(), 4);
    EXPECT_TRUE(f.session.Left(f.Line("Mail from Ann:"))); // to the parent
    EXPECT_EQ(f.Selected(), "Ann");
    EXPECT_TRUE(f.session.Left(f.Line("Ann")));
    EXPECT_FALSE(f.session.Left(f.Line("Ann"))); // a closed top-level line
    EXPECT_FALSE(f.session.Left(-1));

    outcome = f.session.OpenAllBelow(f.Line("Ann"), NoPump(), [] {});
    // Five lines come in at once: two groups, two messages from Ann and one sent to her.
    EXPECT_EQ(outcome.m_nInserted, 5);
    EXPECT_EQ(Texts(f.session.List()),
              (V{"Ann", "Mail from Ann:", "08/15/95 Minutes", "03/01/94 Plans",
                 "Mail sent to Ann:", "02/02/95 Budget", "Bob"}));
    EXPECT_EQ(f.session.OpenAllBelow(f.Line("02/02/95 Budget"), NoPump(), [] {}).m_kind,
              EKind::Nothing);

    (void)f.session.ToggleLine(f.Line("Mail sent to Ann:"), NoPump(), [] {});
    // The first toggle closes the group and removes its one message, 7 lines to 6; the second puts
    // it back.
    EXPECT_EQ(f.session.List().GetCount(), 6);
    EXPECT_EQ(f.session.ToggleLine(f.Line("Mail sent to Ann:"), NoPump(), [] {}).m_nInserted, 1);
}

TEST(BrowserSessionTest, TheBoxOfAFolderLineIsItsNodeColumn) {
    // The pixels of each column: GlyphDelegateTest.
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.Open("Ann");
    (void)f.Open("Mail from Ann:");
    const struct {
        const char* line;
        int column;
        bool onBox;
    } cases[] = {
        {"Ann", 0, true},
        {"Ann", 1, false},
        {"Mail from Ann:", 0, false},
        {"Mail from Ann:", 1, true},
        {"Mail from Ann:", 2, false},
        {"08/15/95 Minutes", 2, false},
        {"Ann", -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.session.IsOnBox(f.Line(c.line), c.column), c.onBox)
            << c.line << " at " << c.column;
}

TEST(BrowserSessionTest, ADoubleClickWhoseFirstPressToggledTheBoxActsNoMore) {
    CSessionFixture f;
    f.ScanAndFill();
    const int ann = f.Line("Ann");
    // On the box: the press opens or closes, the double-click it began not.
    EXPECT_TRUE(f.session.PressToggles(ann, 0));
    EXPECT_FALSE(f.session.DoubleClickActs(ann));
    // Elsewhere on the line, or on another line: the double-click acts.
    EXPECT_FALSE(f.session.PressToggles(ann, 1));
    EXPECT_TRUE(f.session.DoubleClickActs(ann));
    EXPECT_TRUE(f.session.PressToggles(ann, 0));
    EXPECT_TRUE(f.session.DoubleClickActs(f.Line("Bob")));
    // A press toggles one double-click's worth only.
    EXPECT_TRUE(f.session.PressToggles(ann, 0));
    EXPECT_FALSE(f.session.DoubleClickActs(ann));
    EXPECT_TRUE(f.session.DoubleClickActs(ann));
    EXPECT_FALSE(f.session.PressToggles(-1, 0));
}

TEST(BrowserSessionTest, SeveralMessageLinesAreSelectedAndMarkedTogether) {
    CSessionFixture f;
    f.Write("e.plx", {"Ann", {"Ann"}, 1996, 6, 1, "Note to self"});
    f.ScanAndFill();
    (void)f.session.OpenAllBelow(f.Line("Ann"), NoPump(), [] {});
    ASSERT_EQ(Texts(f.session.List()), (V{"Ann", "Mail from Ann:", "06/01/96 Note to self",
                                          "08/15/95 Minutes", "03/01/94 Plans", "Mail sent to Ann:",
                                          "06/01/96 Note to self", "02/02/95 Budget", "Bob"}));

    // One line alone: Mark/Clear as ever.
    f.session.Select(f.Line("08/15/95 Minutes"), ESelectHow::Only);
    EXPECT_TRUE(f.Picked().empty());
    // A range takes in its message lines only.
    f.session.Select(f.session.List().GetCount() - 2, ESelectHow::Range);
    EXPECT_EQ(f.Picked(), (V{"08/15/95 Minutes", "03/01/94 Plans", "06/01/96 Note to self",
                             "02/02/95 Budget"}));
    EXPECT_EQ(f.Selected(), "02/02/95 Budget");
    // A line added and taken out again.
    f.session.Select(2, ESelectHow::Toggle);
    f.session.Select(f.Line("03/01/94 Plans"), ESelectHow::Toggle);
    EXPECT_EQ(f.Picked(), (V{"06/01/96 Note to self", "08/15/95 Minutes", "06/01/96 Note to self",
                             "02/02/95 Budget"}));

    // Each picked message once, though the note shows twice.
    EXPECT_TRUE(f.session.ToggleMark(f.session.List().GetCurSel()));
    EXPECT_EQ(f.session.Marked().size(), 3U);
    EXPECT_TRUE(f.session.List().GetItemData(6)->m_bMarked);
    EXPECT_FALSE(f.session.List().GetItemData(f.Line("03/01/94 Plans"))->m_bMarked);
    // Again: a picked message already marked is cleared, one not yet marked
    // is marked, and the marks keep their order.
    f.session.Select(f.Line("03/01/94 Plans"), ESelectHow::Toggle);
    EXPECT_TRUE(f.session.ToggleMark(f.session.List().GetCurSel()));
    ASSERT_EQ(f.session.Marked().size(), 1U);
    EXPECT_EQ(f.session.Marked()[0]->Subject(), "Plans");
    EXPECT_FALSE(f.session.List().GetItemData(2)->m_bMarked);
    EXPECT_FALSE(f.session.List().GetItemData(6)->m_bMarked);
    EXPECT_TRUE(f.session.List().GetItemData(f.Line("03/01/94 Plans"))->m_bMarked);
    f.session.Select(f.Line("03/01/94 Plans"), ESelectHow::Toggle);

    // A plain move drops the picks; Ctrl on a line picks the one selected before too.
    f.session.Select(f.Line("03/01/94 Plans"), ESelectHow::Only);
    EXPECT_TRUE(f.Picked().empty());
    f.session.Select(f.Line("02/02/95 Budget"), ESelectHow::Toggle);
    EXPECT_EQ(f.Picked(), (V{"03/01/94 Plans", "02/02/95 Budget"}));
}

TEST(BrowserSessionTest, DeleteLeavesTheSelectionOnTheNearestLine) {
    CSessionFixture f;
    f.ScanAndFill();
    (void)f.session.OpenAllBelow(f.Line("Ann"), NoPump(), [] {});
    // Budget is at index 5, the only message in the group at 4, with Bob at 6. Deleting it removes
    // both lines, and Bob moves up to 4.
    const int budget = f.Line("02/02/95 Budget");
    ASSERT_TRUE(f.session.ToggleMark(budget));
    f.session.List().SetCurSel(budget);
    EXPECT_EQ(f.session.DeleteMarked(f.real).m_nFailed, 0);
    // The message, its group went: the line that took their place.
    EXPECT_EQ(f.Selected(), "Bob");

    (void)f.session.OpenAllBelow(f.Line("Bob"), NoPump(), [] {});
    // The last line is Plans in Bob's remaining group; the same message is also listed under Ann,
    // so the deletion removes two lines.
    const int last = f.session.List().GetCount() - 1;
    ASSERT_TRUE(f.session.ToggleMark(last));
    f.session.List().SetCurSel(last);
    EXPECT_EQ(f.session.DeleteMarked(f.real).m_nFailed, 0);
    // No line follows the deleted one, so the selection falls back to the new last line, Minutes.
    EXPECT_EQ(f.Selected(), TextAt(f.session.List(), f.session.List().GetCount() - 1));
}

} // namespace
