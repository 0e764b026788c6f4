// SPDX-License-Identifier: GPL-3.0-or-later
#include "OffscreenPlatform.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

// Compared as a whole, so a warning with any other wording is passed on.
constexpr QLatin1String SIZE_HINT_WARNING("This plugin does not support propagateSizeHints()");

// Kept at file scope because a message handler is a plain function and can carry no state of its
// own.
QtMessageHandler g_previousHandler = nullptr;

void PassOnAllButTheSizeHintWarning(QtMsgType type, const QMessageLogContext& context,
                                    const QString& message) {
    if (type == QtWarningMsg && message == SIZE_HINT_WARNING)
        return;
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void UseOffscreenPlatform() {
    // A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A second call must not install again: it would get this handler back as the previous one,
    // and passing a message on would then recurse without end.
    if (g_previousHandler == nullptr)
        g_previousHandler = qInstallMessageHandler(PassOnAllButTheSizeHintWarning);
}
