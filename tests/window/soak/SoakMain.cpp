// quillar_soak: a long random use of the real main window under the offscreen
// platform, with the scripted platform answering every dialog.
//
//   quillar_soak [--seed N] [--actions N] [--verbose] [--keep-folder] [--max-faults N]
//                [--max-resident-mb N]
//
// Exit status 0 when no fault was found, 1 otherwise, 2 for a bad argument.
#include "core/engine/FloatFault.h"
#include "tests/window/shell/QtTestApp.h"
#include "tests/window/soak/SoakCrashNote.h"
#include "tests/window/soak/SoakRun.h"

#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The offscreen platform warns about every window operation it cannot do
// (raise, keyboard grab, size hints); those say nothing about the program.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const char* const kPlatformNoise[] = {"This plugin does not support", "occurs outside target window"};
    if (type == QtWarningMsg || type == QtDebugMsg || type == QtInfoMsg) {
        for (const char* noise : kPlatformNoise) {
            if (message.contains(QLatin1String(noise)))
                return;
        }
    }
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
}

bool ReadNumber(const char* text, long long& number)
{
    try {
        std::size_t used = 0;
        number = std::stoll(text, &used);
        return used == std::strlen(text) && number >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: quillar_soak [--seed N] [--actions N] [--verbose] [--keep-folder] "
                         "[--max-faults N] [--max-resident-mb N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    bool keepFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        long long number = 0;
        if (argument == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (argument == "--keep-folder") {
            keepFolder = true;
            continue;
        }
        if (i + 1 >= argc || !ReadNumber(argv[i + 1], number))
            return Usage();
        ++i;
        if (argument == "--seed")
            options.seed = static_cast<std::uint64_t>(number);
        else if (argument == "--actions")
            options.actions = number;
        else if (argument == "--max-faults")
            options.maxFindings = static_cast<int>(number);
        else if (argument == "--max-resident-mb")
            options.maxResidentMb = number;
        else
            return Usage();
    }

    soak_crash::Install();
    qInstallMessageHandler(QuietPlatformWarnings);
    QApplication& application = TestApplication();
    // As the program itself starts: its style and floating-point mode.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    fpu::InitFloatingPoint();
    (void)application;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "quillar_soak: cannot make a temporary folder\n");
        return 2;
    }
    // Kept, the folder shows the files the run wrote (the settings file, the
    // saved data and protocol files).
    folder.setAutoRemove(!keepFolder);
    int faults = 0;
    {
        SoakRun run(options, folder.path());
        faults = run.Run();
    }
    std::printf("soak: %s\n", faults == 0 ? "passed" : "FAILED");
    return faults == 0 ? 0 : 1;
}
