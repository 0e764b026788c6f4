// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountText.h"
#include "ListSummary.h"
#include "StoreNotice.h"

#include <gtest/gtest.h>

// What the browser says of the list and of a store it could not read:
// the status pane's counts and filters, and the notices after a scan.

namespace {

CScanSettings Settings(bool includeArchives = false) {
    CScanSettings settings;
    settings.m_strFileCabinetDir = "/home/ann/CSERVE/FCABINET/";
    settings.m_strArchiveDir = "/home/ann/CSERVE/ARCHIVE/";
    settings.m_bIncludeArchives = includeArchives;
    return settings;
}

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
    const CCalendarDay today{2027, 1, 3};
    for (const auto& c : cases)
        EXPECT_EQ(ListSummaryText(c.messages, c.correspondents, c.settings, today), c.text);
}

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
    report.m_unreadable = {{"/home/ann/CSERVE/ARCHIVE/", "Permission denied"},
                           {"/home/ann/CSERVE/FCABINET/", "No such file or directory"}};
    const auto notice = StoreNoticeAfter(report, Settings(true), true);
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
    auto notice = StoreNoticeAfter(report, Settings(), true);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->m_strStatus, "No message files found");
    EXPECT_EQ(notice->m_strText, "The File Cabinet directory /home/ann/CSERVE/FCABINET/ holds no "
                                 "message files (*.plx) in its basket.in, basket.out or cabinet "
                                 "folders.\nCheck the directories under Options > Configure "
                                 "Directories.");
    notice = StoreNoticeAfter(report, Settings(true), true);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->m_strText.find("Nor does the archive directory /home/ann/CSERVE/ARCHIVE/."),
              std::string::npos);

    // Files that the filters leave out are no empty store.
    report.m_nMessageFiles = 3;
    EXPECT_FALSE(StoreNoticeAfter(report, Settings(), true));
}

TEST(StoreNoticeTest, AStopIsSaidBeforeAnythingElse) {
    CScanReport report;
    report.m_bStopped = true;
    report.m_unreadable = {{"/x/", "No such file or directory"}};
    const auto first = StoreNoticeAfter(report, Settings(), true);
    const auto again = StoreNoticeAfter(report, Settings(), false);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->m_strStatus, "Reading mail stopped");
    EXPECT_NE(first->m_strText.find("nothing is listed"), std::string::npos);
    EXPECT_NE(again->m_strText.find("the list is as it was before"), std::string::npos);
}

} // namespace
