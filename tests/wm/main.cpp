// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBrowserApp.h"
#include "VirtualDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// The tests run on a display of their own with openbox on it; the program's
// windows are real X windows there. With --no-window-manager the display has
// none: the windows stand where the program puts them and nobody but the
// program gives them the focus.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const bool bare = argc > 1 && std::strcmp(argv[1], "--no-window-manager") == 0;
    CVirtualDisplay display(!bare);
    if (!display.Start()) {
        std::printf("quorvine_wm_tests: skipped: %s\n", display.Failure().c_str());
        return 0;
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    int programNameOnly = 1;
    CMailBrowserApp app(programNameOnly, argv);
    // A test closes many main windows; none of them may end the run.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
