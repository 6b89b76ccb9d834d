#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>

// The offscreen platform reports every raise() and keyboard grab it cannot
// do; window benchmarks print their figures without that noise. Install with
// qInstallMessageHandler(QuietPlatformWarnings).
inline void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The start of a window benchmark: its figures without that noise, on the
// offscreen platform unless QT_QPA_PLATFORM names another. Call before the
// application is made.
inline void UseQuietOffscreenPlatform()
{
    qInstallMessageHandler(QuietPlatformWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
