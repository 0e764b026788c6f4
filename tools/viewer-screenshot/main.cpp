// SPDX-License-Identifier: GPL-3.0-or-later
// quorvine-viewer-screenshot OUTFILE
//
// Writes a demo message with accented text into a temporary directory, opens
// it in a viewer inside an MDI area and saves a picture of it to OUTFILE
// (PNG). Runs without a display.

#include "BodyText.h"
#include "MessageFileWriter.h"
#include "OpenViewer.h"
#include "ResourceImages.h"
#include "ViewerWnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds a message in memory, writes it to a temporary file and has OpenViewer read it back, so
// the picture depends on both the writer and the reader. The viewer sits in an MDI area, which is
// grabbed and saved after a few rounds of event handling. A step that fails ends the program with
// status 1, wrong arguments with status 2.
storewriter::Message DemoMessage() {
    storewriter::Message message = storewriter::MakeMessage(
        "Grüße aus München – Protokoll", {"Zoë Müller", "76543,210"},
        {"François Dupont", "71234,567"}, storewriter::Stamp::At(1995, 8, 15, 14, 30),
        storewriter::BodyTextFromUtf8({
            "Lieber François,",
            "",
            "anbei das Protokoll unseres Treffens im Café „Zur Börse“. Die nächste "
            "Sitzung findet am Dienstag statt; bitte bring die Unterlagen über die "
            "Änderungen am Vertrag mit, damit wir sie gemeinsam durchgehen können.",
            "",
            "Übersicht:",
            "  1. Begrüßung und Tagesordnung",
            "  2. Kosten: 1.250 € für die Überarbeitung",
            "  3. Termine für Ende Oktober",
            "",
            "Mit herzlichen Grüßen",
            "Zoë",
        }));
    message.messageId = "950815143012-7F3A";
    return message;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTFILE\n",
                     argc > 0 ? argv[0] : "quorvine-viewer-screenshot");
        return 2;
    }
    // Must come before QApplication is made, which chooses its platform plugin then. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon()); // as the program shows it

    // Declared before the area, so it is destroyed after it and removes the demo file only when
    // the viewer is gone.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary directory\n");
        return 1;
    }
    const std::string path = dir.filePath(QStringLiteral("demo.plx")).toStdString();
    try {
        storewriter::WriteMessageFile(path, DemoMessage());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write the demo message: %s\n", error.what());
        return 1;
    }

    QMdiArea area;
    area.resize(640, 480);
    area.show();
    bool failed = false;
    // The callback may hold `failed` by reference because OpenViewer calls it only before
    // returning.
    CViewerWnd* viewer = OpenViewer(area, path, [&failed](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        failed = true;
    });
    if (failed || !viewer)
        return 1;
    viewer->showMaximized();
    // No event loop runs here, so posted layout and paint events are handled by hand. Handling one
    // round can post further events, hence more than one round. The demo text is far shorter than
    // the body's first piece, so no later pieces have to be waited for.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();

    // Renders the area with its child widgets into a pixmap. The format is given, so it does not
    // depend on the ending of the file name.
    if (!area.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
