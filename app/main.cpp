#include "MailBrowserApp.h"

int main(int argc, char** argv) {
    // The program takes no arguments, and Qt gets none either: a start with
    // arguments is a start without them.
    int programNameOnly = argc > 0 ? 1 : 0;
    CMailBrowserApp app(programNameOnly, argv);
    if (!app.InitInstance()) {
        return 1;
    }
    return app.ExitInstance(app.exec());
}
