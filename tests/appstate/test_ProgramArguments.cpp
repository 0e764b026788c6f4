// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramArguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the command-line side of the program through return values: a list of arguments becomes
// one request, and the usage, version and no-display texts come back as strings, so no output has
// to be captured. Several texts are compared word for word, so rewording them means changing these
// tests too.
TEST(ReadProgramArguments, AnswersHelpAndVersionAndIgnoresTheRest) {
    const struct {
        std::vector<std::string> arguments;
        EProgramRequest request;
    } cases[] = {
        {{}, EProgramRequest::Run},
        {{"--help"}, EProgramRequest::Help},
        {{"--version"}, EProgramRequest::Version},
        {{"mail.plx", "-x", "--geometry=1x1"}, EProgramRequest::Run},
        {{"-platform", "offscreen", "--version"}, EProgramRequest::Version},
        {{"--version", "--help"}, EProgramRequest::Version}, // the first decides
        {{"--help", "--version"}, EProgramRequest::Help},
        {{"-h", "--HELP", "--help=1", "help"}, EProgramRequest::Run},
    };
    for (const auto& c : cases) {
        // Joined only to name the case in a failure message.
        std::string line;
        for (const std::string& a : c.arguments) {
            line += a + " ";
        }
        EXPECT_EQ(ReadProgramArguments(c.arguments), c.request) << line;
    }
}

TEST(ProgramTexts, UsageTellsWhereTheProgramReadsAndTheVersionIsTheProgramsOwn) {
    const std::string usage = UsageText();
    for (const char* part : {"usage: quorvine", "--help", "--version", "QUORVINE.INI",
                             "working directory", "quorvine(1)"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(usage.back(), '\n');
    const std::string text = VersionText();
    // Without a newline, npos + 1 wraps to 0 and the empty substring fails the comparison.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              std::string("quorvine (Quorvine) ") + QUORVINE_VERSION + "\n");
    EXPECT_NE(text.find("Licence GPL-3.0-or-later"), std::string::npos);
}

TEST(NoDisplayLine, OnlyWhenNothingNamesADisplayOrPlatform) {
    const std::string line = "quorvine: no display: set DISPLAY or run it under xvfb-run\n";
    EXPECT_EQ(NoDisplayLine(nullptr, nullptr, nullptr), line);
    // An empty value counts as unset, just like null.
    EXPECT_EQ(NoDisplayLine("", "", ""), line);
    // One named display or platform is enough, whichever of the three it is; the empty result
    // means there is nothing to report.
    EXPECT_EQ(NoDisplayLine(":0", nullptr, nullptr), "");
    EXPECT_EQ(NoDisplayLine(nullptr, "wayland-0", nullptr), "");
    EXPECT_EQ(NoDisplayLine(nullptr, nullptr, "offscreen"), "");
    EXPECT_EQ(DisplayFailedLine(":99"),
              "quorvine: no display: cannot open :99; set DISPLAY or run it under xvfb-run\n");
}

} // namespace
