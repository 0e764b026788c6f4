// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandOutput.h"

#include <gtest/gtest.h>
#include <string>

// The program's command line as a user meets it in a terminal: the two
// options answer without a display, and a start without one says so in a
// line instead of Qt's report and an abort.

namespace {

// The program run with `arguments` and with only `environment` set.
CCommandOutput RunQuorvine(const std::string& environment, const std::string& arguments) {
    return RunCommand("env -i " + environment + " " + ShellQuoted(QUORVINE_BINARY) + " " +
                      arguments + " </dev/null");
}

TEST(ProgramOptionsTest, AnswersWithoutADisplayOrSaysThereIsNone) {
    const std::string noDisplay = "quorvine: no display: set DISPLAY or run it under xvfb-run\n";
    const struct {
        const char* environment;
        const char* arguments;
        int exitCode;
        const char* outStart; // what standard output begins with
        const char* err;
    } cases[] = {
        {"", "--help", 0, "usage: quorvine [--help | --version]\n", ""},
        {"", "ignored --help", 0, "usage: quorvine", ""},
        {"", "--version", 0, "quorvine (Quorvine) 1.0\nCopyright", ""},
        {"", "", 1, "", noDisplay.c_str()},
        {"", "--geometry 10x10 mail.plx", 1, "", noDisplay.c_str()},
        // A named display that is not there: nothing listens on this one.
        {"DISPLAY=:7913", "", 1, "",
         "quorvine: no display: cannot open :7913; set DISPLAY or run it under xvfb-run\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " quorvine " + c.arguments);
        const CCommandOutput run = RunQuorvine(c.environment, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out.substr(0, std::string(c.outStart).size()), c.outStart);
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
