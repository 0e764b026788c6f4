// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailBrowserApp.h"
#include "ProgramArguments.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt's messages while the window system is opened: held back, and shown
// only when it opens. A window system that cannot be opened ends the
// program with one line of its own instead of Qt's report and an abort.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, std::string>>* heldMessages = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(DisplayFailedLine(std::getenv("DISPLAY")).c_str(), stderr);
        std::_Exit(1);
    }
    heldMessages->emplace_back(type, text.toStdString());
}

void ShowHeldMessages(std::vector<std::pair<QtMsgType, std::string>>& held) {
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, text] : held) {
        previousHandler(type, QMessageLogContext(), QString::fromStdString(text));
    }
}

} // namespace

int main(int argc, char** argv) {
    switch (
        ReadProgramArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc))) {
    case EProgramRequest::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case EProgramRequest::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case EProgramRequest::Run:
        break;
    }
    const std::string noDisplay = NoDisplayLine(
        std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    if (!noDisplay.empty()) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }

    // Every other argument is ignored, and Qt gets none either: a start
    // with arguments is a start without them.
    int programNameOnly = argc > 0 ? 1 : 0;
    std::vector<std::pair<QtMsgType, std::string>> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(HoldMessage);
    CMailBrowserApp app(programNameOnly, argv);
    ShowHeldMessages(held);
    app.InitInstance();
    return app.ExitInstance(app.exec());
}
