#include "SettingsWriteReport.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A streak of failed writes is told once; a write that succeeds ends it.
TEST(SettingsWriteReportTest, TellsTheFirstFailureOfAStreak) {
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
    EXPECT_NE(denied.find("/home/ann/QUORVINE.INI:\r\nPermission denied."), std::string::npos)
        << denied;
    EXPECT_NE(SettingsWriteFailureText("/x", ENOSPC).find("No space left on device."),
              std::string::npos);
    EXPECT_NE(SettingsWriteFailureText("/x", EINVAL).find("a setting cannot hold a line break"),
              std::string::npos);
}

} // namespace
