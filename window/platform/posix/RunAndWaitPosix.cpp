#include "window/platform/QtPlatform.h"

#include <QEventLoop>
#include <QProcess>

// The program is started directly (no shell) and waited for in a nested
// event loop.
int QtPlatform::RunAndWait(const QString& program, const QStringList& arguments,
                           const QString& workingFolder)
{
    auto* process = new QProcess;
    process->setWorkingDirectory(workingFolder);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return -1;
    }
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Quitting the application ends every running event loop, this one too.
    loop.exec();
    if (process->state() != QProcess::NotRunning) {
        // The application is ending while the program still runs: leave the
        // program alone (deleting a QProcess would kill it and lose the
        // user's unsaved work there).
        return 259;
    }
    // A program that ran and was then ended by a signal did start: it gets
    // the code a shell reports for it, 128 + the signal (Qt gives the signal
    // as the exit code of a crash), never the -1 of a program that could not
    // be started.
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode()
                                                                   : 128 + process->exitCode();
    delete process;
    return code;
}
