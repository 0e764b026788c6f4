// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSettings.h"
#include "ReadOnlyDirectory.h"
#include "SettingsDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the settings object against a real QUORVINE.INI in a temporary directory. A test fills
// the file first if it needs one, then builds CAppSettings on that directory, because the
// constructor is what takes the values in. The getters show what is held in memory, while ReadIni
// shows what reached the file, so a save is judged on both. The search text and the archive switch
// live in memory alone, and ScanSettings joins them with the values from the file.
TEST(AppSettingsTest, ReadsEveryKeyOfTheSettingsFileAtStart) {
    // The second case spells the section and a key in other letter cases than a save writes them,
    // and both are still found. Its values come back as typed: "/mail/fcab" gains no slash and
    // "3-15-95 or so" is not turned down as a date.
    const struct {
        const char* ini;
        CDirectorySettings directories;
        const char* earliestDate;
        CWindowPlacement placement;
    } cases[] = {
        {"",
         {"CSERVE/", "CSERVE/FCABINET/", "CSERVE/ARCHIVE/"},
         "1/1/90",
         {{0, 0, 400, 400}, false}},
        {"[settings]\ncompuserveDIRECTORY=/mail/\nFileCabinetDirectory=/mail/fcab\n"
         "ArchiveDirectory=old/\nEarliestMessageDate=3-15-95 or so\n"
         "MainFrameWindow=10,20,310,220\nMainFrameWindowMax=1\n",
         {"/mail/", "/mail/fcab", "old/"},
         "3-15-95 or so",
         {{10, 20, 310, 220}, true}},
        // Only "1" means maximised; corners that are not given keep theirs.
        {"[Settings]\nMainFrameWindow=5,6\nMainFrameWindowMax=yes\n",
         {"CSERVE/", "CSERVE/FCABINET/", "CSERVE/ARCHIVE/"},
         "1/1/90",
         {{5, 6, 400, 400}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // A new directory for each case, so no key of an earlier case can stand in for a missing
        // one.
        CSettingsDir dir;
        dir.WriteIni(c.ini);
        const CAppSettings settings(dir.Path());
        EXPECT_EQ(settings.WorkingDir(), dir.Path());
        EXPECT_EQ(settings.IniPath(), dir.IniPath());
        EXPECT_EQ(settings.Directories(), c.directories);
        EXPECT_EQ(settings.EarliestDate(), c.earliestDate);
        EXPECT_EQ(settings.Placement(), c.placement);
        // The run's own settings start afresh whatever the file holds.
        EXPECT_EQ(settings.Search(), "");
        EXPECT_EQ(settings.IncludeArchives(), 0);
    }
}

TEST(AppSettingsTest, SavesWriteTheirKeysAndKeepTheOthers) {
    CSettingsDir dir;
    dir.WriteIni("[Other]\nKey=kept\n");
    CAppSettings settings(dir.Path());
    EXPECT_TRUE(settings.SaveDirectories({"a/", "b/", "c/"}));
    EXPECT_TRUE(settings.SaveEarliestDate("2/29/96"));
    // The foreign section stays on top and [Settings] is added after a blank line. Each save
    // writes only its own keys, so no MainFrameWindow key appears here.
    EXPECT_EQ(dir.ReadIni(), "[Other]\nKey=kept\n\n[Settings]\nCompuserveDirectory=a/\n"
                             "FileCabinetDirectory=b/\nArchiveDirectory=c/\n"
                             "EarliestMessageDate=2/29/96\n");
    EXPECT_EQ(settings.Directories(), (CDirectorySettings{"a/", "b/", "c/"}));
    EXPECT_EQ(settings.EarliestDate(), "2/29/96");

    // The next start reads what was saved.
    const CAppSettings next(dir.Path());
    EXPECT_EQ(next.Directories(), settings.Directories());
    EXPECT_EQ(next.EarliestDate(), "2/29/96");
}

TEST(AppSettingsTest, AMaximisedCloseKeepsTheNormalRectangle) {
    CSettingsDir dir;
    dir.WriteIni("[Settings]\nMainFrameWindow=30,40,330,240\n");
    CAppSettings settings(dir.Path());
    // The rectangle of a maximised window is not its normal one.
    EXPECT_TRUE(settings.SavePlacement({{0, 0, 1024, 768}, true}));
    // Only the flag is taken from the call: 0,0,1024,768 is dropped and the 30,40,330,240 read at
    // start stays, both in memory and in the file.
    EXPECT_EQ(settings.Placement(), (CWindowPlacement{{30, 40, 330, 240}, true}));
    EXPECT_EQ(dir.ReadIni(), "[Settings]\nMainFrameWindow=30,40,330,240\nMainFrameWindowMax=1\n");
    EXPECT_EQ(CAppSettings(dir.Path()).Placement(), (CWindowPlacement{{30, 40, 330, 240}, true}));

    // A close that is not maximised replaces the rectangle too, and the flag is written as 0, not
    // removed.
    EXPECT_TRUE(settings.SavePlacement({{50, 60, 350, 260}, false}));
    EXPECT_EQ(settings.Placement(), (CWindowPlacement{{50, 60, 350, 260}, false}));
    EXPECT_EQ(dir.ReadIni(), "[Settings]\nMainFrameWindow=50,60,350,260\nMainFrameWindowMax=0\n");
}

TEST(AppSettingsTest, AFailedSaveLeavesTheNewValuesInForce) {
    CSettingsDir dir;
    CAppSettings settings(dir.Path());
    // Made after the settings object, and a named local, so it is still there for all three saves
    // below.
    const CReadOnlyDirectory readOnly(dir.Path());
    // The result speaks of the file alone; the getters below already give the new values.
    EXPECT_FALSE(settings.SaveDirectories({"a/", "b/", "c/"}));
    EXPECT_FALSE(settings.SaveEarliestDate("1/1/95"));
    EXPECT_FALSE(settings.SavePlacement({{1, 2, 3, 4}, false}));
    EXPECT_EQ(settings.Directories(), (CDirectorySettings{"a/", "b/", "c/"}));
    EXPECT_EQ(settings.EarliestDate(), "1/1/95");
    EXPECT_EQ(settings.Placement(), (CWindowPlacement{{1, 2, 3, 4}, false}));
    // No file was ever written here, and ReadIni gives an empty text for that.
    EXPECT_EQ(dir.ReadIni(), "");
}

TEST(AppSettingsTest, TheRunsOwnSettingsAreNeverWritten) {
    CSettingsDir dir;
    CAppSettings settings(dir.Path());
    settings.SetSearch("meeting");
    settings.ToggleIncludeArchives();
    EXPECT_EQ(settings.Search(), "meeting");
    EXPECT_EQ(settings.IncludeArchives(), 1);
    EXPECT_EQ(dir.ReadIni(), "");
}

TEST(AppSettingsTest, TheArchiveSwitchTogglesAndTellsTheScan) {
    const struct {
        std::int16_t flag;
        bool scanned;
        std::int16_t toggled;
    } cases[] = {{0, false, 1}, {1, true, 0}};
    CSettingsDir dir;
    CAppSettings settings(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // One settings object serves both cases, so the flag is set anew here instead of relying
        // on what the last toggle left.
        settings.SetIncludeArchives(c.flag);
        // Read before the toggle: flag 0 gives false and then toggles to 1, flag 1 gives true and
        // then toggles to 0.
        EXPECT_EQ(settings.ScanSettings().m_bIncludeArchives, c.scanned);
        settings.ToggleIncludeArchives();
        EXPECT_EQ(settings.IncludeArchives(), c.toggled);
    }
}

TEST(AppSettingsTest, TheScanReadsTheSettingsAsTheyStand) {
    CSettingsDir dir;
    dir.WriteIni("[Settings]\nCompuserveDirectory=cs/\nFileCabinetDirectory=fc/\n"
                 "ArchiveDirectory=ar/\nEarliestMessageDate=6/1/95\n");
    CAppSettings settings(dir.Path());
    settings.SetSearch("budget");
    settings.SetIncludeArchives(1);
    // The directories and the date come from the file, the search and the archive flag from the
    // two setters above.
    const CScanSettings scan = settings.ScanSettings();
    EXPECT_EQ(scan.m_strFileCabinetDir, "fc/");
    EXPECT_EQ(scan.m_strArchiveDir, "ar/");
    EXPECT_TRUE(scan.m_bIncludeArchives);
    EXPECT_EQ(scan.m_strEarliestDate, "6/1/95");
    EXPECT_EQ(scan.m_strSearch, "budget");
}

TEST(AppSettingsTest, AWindowOffEveryScreenComesBackOntoThePrimaryOneUnwritten) {
    CSettingsDir dir;
    dir.WriteIni("[Settings]\nMainFrameWindow=3000,100,3300,300\n");
    CAppSettings settings(dir.Path());
    const std::string before = dir.ReadIni();
    // The window is 300 wide and 200 high. On the screen from 0 to 1024 its right edge goes to
    // 1024 and its left to 1024 - 300 = 724; 100 to 300 fits the height, so top and bottom stay.
    settings.FitWindowOnScreen({{0, 0, 1024, 768}, {-800, 0, 0, 600}}, 0);
    EXPECT_EQ(settings.Placement().m_rect, (CWindowRect{724, 100, 1024, 300}));
    EXPECT_EQ(dir.ReadIni(), before);
}

} // namespace
