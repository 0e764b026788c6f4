// SPDX-License-Identifier: GPL-3.0-or-later
#include "XdoTool.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest/QTest>

// Waits with qWaitFor instead of QProcess's blocking wait, so that windows of this process can
// answer the X server meanwhile. After a timeout the tool is killed and the output stays empty; a
// crash also gives -1, but with what was printed until then.
CXdoResult XdoTool(const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    CXdoResult result;
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
}

void PressKeys(const QStringList& keys) {
    // Owned by the application too, so that one still running when the suite
    // ends goes with it.
    auto* process = new QProcess(QCoreApplication::instance());
    // Nobody keeps the pointer, so the process deletes itself when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}
