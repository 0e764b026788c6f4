// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLock.h"
#include "ReplaceFile.h"
#include "SettingsWriteReport.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A streak of failed writes is told once; a write that succeeds ends it.
TEST(SettingsWriteReportTest, TellsTheFirstFailureOfAStreak) {
    // One report serves all the steps, so each row depends on those before it: denied opens a
    // streak, full goes untold inside it though its error differs, and full is told once ok has
    // closed the streak.
    CSettingsWriteReport report;
    const CProfileWrite ok{};
    const CProfileWrite denied{EACCES};
    const CProfileWrite full{ENOSPC};
    const struct {
        CProfileWrite write;
        bool told;
    } steps[] = {
        {ok, false}, {denied, true}, {denied, false}, {full, false},
        {ok, false}, {full, true},   {ok, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(report.After(s.write, "/home/ann/QUORVINE.INI").has_value(), s.told)
            << "step " << step++;
    }
}

TEST(SettingsWriteReportTest, TheMessageNamesTheFileAndTheReason) {
    const std::string denied = SettingsWriteFailureText("/home/ann/QUORVINE.INI", EACCES);
    // U+2068 and U+2069 isolate the path's text direction, so that a right-to-left name cannot
    // reorder the words around it.
    EXPECT_NE(denied.find("in \u2068/home/ann/QUORVINE.INI\u2069:\r\nPermission denied."),
              std::string::npos)
        << denied;
    EXPECT_NE(SettingsWriteFailureText("/x", ENOSPC).find("No space left on device."),
              std::string::npos);
    // EINVAL gets wording of its own in place of the system's general text.
    EXPECT_NE(SettingsWriteFailureText("/x", EINVAL).find("a setting cannot hold a line break"),
              std::string::npos);
}

// A settings file that cannot be read is told at start; the writes that
// then fail on it say nothing more until one succeeds.
TEST(SettingsWriteReportTest, AFileThatCannotBeReadIsToldOnceWithTheWrites) {
    CSettingsWriteReport report;
    EXPECT_FALSE(report.AfterRead(0, "/x").has_value());
    // The failed read opens the same streak that After goes by, so the write that fails next stays
    // untold.
    const auto read = report.AfterRead(FILE_NOT_REGULAR, "/home/ann/QUORVINE.INI");
    ASSERT_TRUE(read.has_value());
    EXPECT_NE(read->find(
                  "could not be read from \u2068/home/ann/QUORVINE.INI\u2069:\r\nit is not a plain "
                  "file."),
              std::string::npos)
        << *read;
    EXPECT_FALSE(report.After({FILE_NOT_REGULAR}, "/home/ann/QUORVINE.INI").has_value());
    // An empty CProfileWrite carries no error and counts as a success, so the next failure is told
    // again.
    EXPECT_FALSE(report.After({}, "/home/ann/QUORVINE.INI").has_value());
    EXPECT_TRUE(report.After({FILE_NOT_REGULAR}, "/home/ann/QUORVINE.INI").has_value());
}

// The reason comes without the full stop that the whole message puts after it. EACCES is an errno
// value and gets the system's words.
TEST(SettingsWriteReportTest, TheProgramsOwnReasonsAreWorded) {
    const std::pair<int, const char*> cases[] = {
        {FILE_NOT_REGULAR, "it is not a plain file"},
        {FILE_TOO_LARGE, "it is larger than a settings file can be"},
        {LOCK_TIMED_OUT, "the settings file is locked by another program"},
        {EACCES, "Permission denied"},
    };
    for (const auto& [error, reason] : cases) {
        EXPECT_EQ(SettingsFailureReason(error), reason) << error;
    }
}

} // namespace
