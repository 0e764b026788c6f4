// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandOutput.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

// The desktop entry and the AppStream metainfo as the build writes them,
// checked by the tools desktops and software centres use.

namespace {

// The lines of the validator's report that are warnings or errors.
std::string WarningsAndErrors(const std::string& report) {
    std::istringstream lines(report);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("W:", 0) == 0 || line.rfind("E:", 0) == 0)
            kept += line + "\n";
    }
    return kept;
}

TEST(DesktopFilesTest, DesktopEntryValidatesWithoutAWord) {
    const CCommandOutput run =
        RunCommand("desktop-file-validate " + ShellQuoted(QUORVINE_DESKTOP_ENTRY));
    ASSERT_NE(run.exitCode, 127) << "desktop-file-validate is missing: scripts/install-deps.sh "
                                    "installs Debian's desktop-file-utils";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out + run.err, "");
}

TEST(DesktopFilesTest, MetainfoValidatesWithoutWarnings) {
    const CCommandOutput run =
        RunCommand("appstreamcli validate --no-net " + ShellQuoted(QUORVINE_METAINFO));
    ASSERT_NE(run.exitCode, 127)
        << "appstreamcli is missing: scripts/install-deps.sh installs Debian's appstream";
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(WarningsAndErrors(run.out + run.err), "");
}

} // namespace
