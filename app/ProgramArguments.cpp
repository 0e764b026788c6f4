// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramArguments.h"

#include "LicenceNotice.h"

#include <algorithm>

namespace {

// Decides from the arguments whether to run or only print, and builds the texts for usage, version
// and a missing display. The display lines treat an empty environment value like an unset one,
// through this helper, and share one closing hint. The functions only return values: printing and
// ending are left to the caller.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

constexpr const char* RUN_IT_ELSEWHERE = "set DISPLAY or run it under xvfb-run";

} // namespace

EProgramRequest ReadProgramArguments(const std::vector<std::string>& arguments) {
    // Whole arguments are compared and the first match wins: "--version --help" gives Version,
    // while "--help=1" matches nothing and gives Run.
    const auto found = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
        return a == "--help" || a == "--version";
    });
    if (found == arguments.end()) {
        return EProgramRequest::Run;
    }
    return *found == "--help" ? EProgramRequest::Help : EProgramRequest::Version;
}

std::string UsageText() {
    return "usage: quorvine [--help | --version]\n"
           "\n"
           "Quorvine browses the mail store that the CompuServe Information Manager\n"
           "kept on disk (one *.plx file per message) in a window of its own. It never\n"
           "sends or receives mail; only Delete and Archive change the mail store.\n"
           "\n"
           "It reads its settings from QUORVINE.INI in the working directory, and the\n"
           "mail store from the directories named there (by default CSERVE/FCABINET/\n"
           "under the working directory). Start it in the directory that holds them.\n"
           "Other arguments are ignored.\n"
           "\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "See the manual page quorvine(1), and Help > Contents in the program.\n";
}

std::string VersionText() {
    return std::string("quorvine (Quorvine) ") + QUORVINE_VERSION + "\n" + LICENCE_NOTICE;
}

std::string NoDisplayLine(const char* display, const char* waylandDisplay, const char* platform) {
    // One set value is enough to return the empty string, which means a window may be tried.
    // DISPLAY="" with the other two null still gives the error line.
    if (IsSet(display) || IsSet(waylandDisplay) || IsSet(platform)) {
        return {};
    }
    return std::string("quorvine: no display: ") + RUN_IT_ELSEWHERE + "\n";
}

std::string DisplayFailedLine(const char* display) {
    // The display may be unset here, when another variable let the attempt go ahead, so a general
    // phrase stands in for the name.
    const std::string name = IsSet(display) ? display : "the display";
    return "quorvine: no display: cannot open " + name + "; " + RUN_IT_ELSEWHERE + "\n";
}
