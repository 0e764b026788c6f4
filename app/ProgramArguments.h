// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What the command line asks of the program. The program reads no
// arguments of its own; it only answers the two that every program here
// answers, and needs no display for them.
enum class EProgramRequest {
    Run,     // start the window; the arguments are ignored
    Help,    // print UsageText() and end
    Version, // print VersionText() and end
};

// The first of "--help" and "--version" among `arguments` (the program's
// name not included) decides; anything else is ignored.
[[nodiscard]] EProgramRequest ReadProgramArguments(const std::vector<std::string>& arguments);

// The short usage: what the program is, where it reads its settings and the
// mail store, the two options and the manual page. Ends with a line feed.
[[nodiscard]] std::string UsageText();
// "quorvine" and the version, ending with a line feed.
[[nodiscard]] std::string VersionText();

// The one line (with its line feed) that says why no window can be shown,
// from the environment's DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM (null:
// not set); empty when a display is named or a platform chosen, so that the
// window system may be tried.
[[nodiscard]] std::string NoDisplayLine(const char* display, const char* waylandDisplay,
                                        const char* platform);
// The one line when the named display cannot be opened.
[[nodiscard]] std::string DisplayFailedLine(const char* display);
