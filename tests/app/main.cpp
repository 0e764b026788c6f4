// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBrowserApp.h"

#include <gtest/gtest.h>

// Every test runs against the one application object, without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    int programNameOnly = 1;
    CMailBrowserApp app(programNameOnly, argv);
    // A test closes many main windows; none of them may end the run.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
