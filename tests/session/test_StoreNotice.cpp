// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountText.h"
#include "ListSummary.h"
#include "SkippedPane.h"
#include "StoreNotice.h"

#include <gtest/gtest.h>

// What the browser says of the list and of a store it could not read:
// the status pane's counts and filters, the notices after a scan, and the
// skipped-files pane.

namespace {

// Pins the wording that turns scan results into text for the user. The settings built here fix the
// directories and the archive switch. A report filled in by hand then goes through
// StoreNoticeAfter, whose optional notice is handed with the same report to IdleTextAfter, so the
// two must agree. The list summary and the skipped-files pane are checked on their own from counts
// and plain lists. No directory is read, so the paths need not exist.
CScanSettings Settings(bool includeArchives = false) {
    CScanSettings settings;
    settings.m_strFileCabinetDir = "/home/ann/CSERVE/FCABINET/";
    settings.m_strArchiveDir = "/home/ann/CSERVE/ARCHIVE/";
    settings.m_bIncludeArchives = includeArchives;
    return settings;
}

// A count of 1 takes the singular, while 0 and larger counts take the plural. The search and the
// archives are named only when they are set, but the earliest date is named in every row, even
// where Settings() leaves it untouched.
TEST(ListSummaryTest, CountsTheListAndNamesTheFiltersInForce) {
    CScanSettings searched = Settings(true);
    searched.m_strEarliestDate = "1/1/95";
    searched.m_strSearch = "FLAMENCO";
    CScanSettings future = Settings();
    future.m_strEarliestDate = "1/1/69";
    const struct {
        std::size_t messages;
        std::size_t correspondents;
        CScanSettings settings;
        const char* text;
    } cases[] = {
        {0, 0, Settings(), "0 messages, 0 correspondents; since 1/1/90"},
        {1, 1, Settings(), "1 message, 1 correspondent; since 1/1/90"},
        {100000, 10000, Settings(), "100,000 messages, 10,000 correspondents; since 1/1/90"},
        {1204, 37, searched,
         "1,204 messages, 37 correspondents; since 1/1/95; search: FLAMENCO; with archives"},
        // 69 is 2069: nothing can be listed, and the pane says why.
        {0, 0, future,
         "0 messages, 0 correspondents; since 1/1/69 (in 2069, after today: two-digit years 0 "
         "to 69 are 2000 to 2069)"},
    };
    // Today is passed in rather than read from the clock, so the row for 2069 stays in the future
    // whenever the test runs.
    const CCalendarDay today{2027, 1, 3};
    for (const auto& c : cases)
        EXPECT_EQ(ListSummaryText(c.messages, c.correspondents, c.settings, today), c.text);
}

// 999 and 1000 stand on either side of the first comma; 35000 has a leading group of two digits,
// and 1234567 needs two commas.
TEST(ListSummaryTest, GroupsThousands) {
    const struct {
        std::size_t count;
        const char* text;
    } cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {35000, "35,000"}, {1234567, "1,234,567"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupedCount(c.count), c.text);
}

TEST(StoreNoticeTest, NamesTheDirectoryAndTheReasonAndPointsToTheSettings) {
    CScanReport report;
    // The archive comes before the File Cabinet here, and the expected text keeps that order: the
    // notice lists directories as the report holds them, without sorting them by kind.
    report.m_unreadable = {
        {"/home/ann/CSERVE/ARCHIVE/", "Permission denied", EStoreDirectoryKind::Archive},
        {"/home/ann/CSERVE/FCABINET/", "No such file or directory",
         EStoreDirectoryKind::FileCabinet}};
    const auto notice = StoreNoticeAfter(report, Settings(true), true);
    // ASSERT rather than EXPECT, since the lines below dereference the optional and must not run
    // when it is empty.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->m_strStatus, "The mail store cannot be read");
    EXPECT_EQ(notice->m_strText,
              "The mail store cannot be read:\n"
              "  the archive directory /home/ann/CSERVE/ARCHIVE/: Permission denied\n"
              "  the File Cabinet directory /home/ann/CSERVE/FCABINET/: No such file or "
              "directory\n"
              "Check the directories under Options > Configure Directories.");
}

TEST(StoreNoticeTest, AStoreWithoutMessageFilesIsSaidWithItsDirectory) {
    CScanReport report;
    // The report is left as constructed, with no unreadable directory and no file counted, which
    // is how a store that could be read but is empty looks.
    auto notice = StoreNoticeAfter(report, Settings(), true);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->m_strStatus, "No message files found");
    EXPECT_EQ(notice->m_strText, "The File Cabinet directory /home/ann/CSERVE/FCABINET/ holds no "
                                 "message files (*.plx) in its basket.in, basket.out or cabinet "
                                 "folders.\nCheck the directories under Options > Configure "
                                 "Directories.");
    // The same report with archives switched on: the empty archive directory is now named too, so
    // that the user knows both places were searched.
    notice = StoreNoticeAfter(report, Settings(true), true);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->m_strText.find("Nor does the archive directory /home/ann/CSERVE/ARCHIVE/."),
              std::string::npos);
}

// The notice fills the list only when nothing at all is listed; whatever
// could be read is listed with its lines, and the status bar's message pane
// says a stopped refresh.
TEST(StoreNoticeTest, FillsTheListOnlyWhenNothingIsListed) {
    using EKind = EStoreDirectoryKind;
    // One directory of each kind. The table below shows that the kind does not decide whether a
    // notice appears: with no files counted, a locked folder brings the same status as a missing
    // File Cabinet.
    const CUnreadableDirectory cabinet{"/c/", "No such file or directory", EKind::FileCabinet};
    const CUnreadableDirectory archive{"/a/", "No such file or directory", EKind::Archive};
    const CUnreadableDirectory locked{"/c/cabinet/Work/", "Permission denied", EKind::Folder};
    // The rows follow one order of decisions. A stopped scan gives a notice on the first build and
    // none on a refresh, whatever else is reported. Otherwise one counted file is enough for no
    // notice. With 0 files the status depends on the unreadable list: "cannot be read" if it has
    // entries, "No message files found" if it is empty.
    const struct {
        const char* what;
        std::vector<CUnreadableDirectory> unreadable;
        // Message files the scan met, not messages listed: the row with every file filtered out
        // has 3 files and an empty list, yet gets no notice, because the store itself was
        // readable.
        std::size_t files;
        bool stopped;
        // Tells a first build from a refresh. After a stopped refresh the earlier list is still
        // shown, so a notice must not cover it; after a stopped first build there is no earlier
        // list to keep.
        bool firstBuild;
        const char* status; // of the notice; none without one
        const char* idle;
    } cases[] = {
        {"cabinet missing",
         {cabinet},
         0,
         false,
         true,
         "The mail store cannot be read",
         "The mail store cannot be read"},
        {"cabinet and archive missing",
         {archive, cabinet},
         0,
         false,
         false,
         "The mail store cannot be read",
         "The mail store cannot be read"},
        {"cabinet missing, the archive listed", {cabinet}, 4, false, true, nullptr, "Ready"},
        {"archive missing", {archive}, 9, false, true, nullptr, "Ready"},
        {"folder locked", {locked}, 9, false, false, nullptr, "Ready"},
        {"folder locked, nothing else",
         {locked},
         0,
         false,
         true,
         "The mail store cannot be read",
         "The mail store cannot be read"},
        {"an empty store", {}, 0, false, true, "No message files found", "No message files found"},
        {"every file filtered out", {}, 3, false, true, nullptr, "Ready"},
        {"first scan stopped",
         {locked},
         9,
         true,
         true,
         "Reading mail stopped",
         "Reading mail stopped"},
        {"refresh stopped",
         {archive},
         9,
         true,
         false,
         nullptr,
         "Reading mail stopped: the list is as it was before. View > Refresh (F5) reads it "
         "again."},
        {"refresh stopped before any file",
         {},
         0,
         true,
         false,
         nullptr,
         "Reading mail stopped: the list is as it was before. View > Refresh (F5) reads it "
         "again."},
    };
    for (const auto& c : cases) {
        CScanReport report;
        report.m_unreadable = c.unreadable;
        report.m_nMessageFiles = c.files;
        report.m_bStopped = c.stopped;
        const auto notice = StoreNoticeAfter(report, Settings(true), c.firstBuild);
        // "(none)" stands for a missing notice on both sides, so that presence and status are
        // checked in one comparison and no null pointer is ever compared as text.
        EXPECT_EQ(notice ? notice->m_strStatus : std::string("(none)"),
                  c.status != nullptr ? c.status : "(none)")
            << c.what;
        // The idle text needs the report as well as the notice: a stopped refresh has no notice,
        // yet must not say "Ready". Where there is a notice, the idle text repeats its status.
        EXPECT_EQ(IdleTextAfter(report, notice), c.idle) << c.what;
    }
}

// A stopped scan with no files counted must not be taken for an empty store: the text speaks of
// the stop, not of missing message files.
TEST(StoreNoticeTest, AStoppedFirstScanSaysNothingIsListed) {
    CScanReport report;
    report.m_bStopped = true;
    const auto notice = StoreNoticeAfter(report, Settings(), true);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->m_strText.find("nothing is listed"), std::string::npos);
}

TEST(SkippedPaneTest, CountsAndNamesWhatTheScanCouldNotRead) {
    using EKind = EStoreDirectoryKind;
    const CUnreadableDirectory archive{"/a/", "No such file or directory", EKind::Archive};
    const CUnreadableDirectory locked{"/c/cabinet/Work/", "Permission denied", EKind::Folder};
    // An empty path means the working directory; the pane must write it as "." so that the line
    // does not name nothing.
    const CUnreadableDirectory cabinet{"", "Permission denied", EKind::FileCabinet};
    const CSkippedFile cut{"/c/basket.in/B.plx", "cut short"};
    // The expected paths stand between U+2068 and U+2069, the Unicode marks that isolate a run of
    // text, so that right-to-left letters in a path cannot reorder the words around it.
    // Directories come before files both in the short text and in the details.
    const struct {
        const char* what;
        std::vector<CUnreadableDirectory> unreadable;
        std::vector<CSkippedFile> skipped;
        const char* text;
        std::vector<std::string> lines; // each in the details, in this order
    } cases[] = {
        {"everything read", {}, {}, "", {}},
        {"a file skipped",
         {},
         {cut},
         "1 file skipped",
         {"These message files are damaged", "  \u2068/c/basket.in/B.plx\u2069: cut short\n",
          "quorvine-export scan"}},
        {"an archive missing and a folder locked",
         {archive, locked},
         {},
         "2 directories not read",
         {"These directories cannot be read",
          "  the archive directory \u2068/a/\u2069: No such file or directory\n",
          "  the folder \u2068/c/cabinet/Work/\u2069: Permission denied\n",
          "Options > Configure Directories", "quorvine-export scan"}},
        {"the working directory as the File Cabinet, and a file",
         {cabinet},
         {cut},
         "1 directory not read, 1 file skipped",
         {"  the File Cabinet directory \u2068.\u2069: Permission denied\n",
          "These message files are damaged", "B.plx"}},
    };
    for (const auto& c : cases) {
        const CSkippedPane pane = SkippedPaneOf(c.unreadable, c.skipped);
        EXPECT_EQ(pane.m_strText, c.text) << c.what;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // Each search starts where the previous line was found, so lines that are present but
            // in the wrong order fail.
            at = pane.m_strDetails.find(line, at);
            // Stops at the first missing line: npos as the next starting point would make every
            // later line seem missing too.
            ASSERT_NE(at, std::string::npos) << c.what << ": " << line << "\n" << pane.m_strDetails;
        }
        // Details are empty exactly when nothing was skipped, so the pane never has a text without
        // an explanation or the reverse.
        EXPECT_EQ(pane.m_strDetails.empty(), c.lines.empty()) << c.what;
    }
}

TEST(SkippedPaneTest, NamesSomeAndCountsTheRestAsTheProgramWritesEveryCount) {
    // The two lists have different limits: 12 directories with "2 more" means 10 are named, and
    // 12,345 files with "12,325 more" means 20 are named. Changing either limit changes the
    // numbers expected below.
    const std::vector<CSkippedFile> skipped(12345, CSkippedFile{"/s/A.plx", "cut short"});
    const std::vector<CUnreadableDirectory> unreadable(
        12,
        CUnreadableDirectory{"/s/cabinet/F/", "Permission denied", EStoreDirectoryKind::Folder});
    const CSkippedPane pane = SkippedPaneOf(unreadable, skipped);
    EXPECT_EQ(pane.m_strText, "12 directories not read, 12,345 files skipped");
    EXPECT_NE(pane.m_strDetails.find("  and 2 more.\n"), std::string::npos) << pane.m_strDetails;
    EXPECT_NE(pane.m_strDetails.find("  and 12,325 more.\n"), std::string::npos);
}

} // namespace
