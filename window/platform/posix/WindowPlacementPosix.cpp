/*
 * Makes Qt use xcb where DISPLAY is set, unless the environment or the command line already chose
 * a platform.
 */
#include "window/platform/WindowPlacement.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

void ChooseWindowPlatform(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt reads this while constructing QGuiApplication, so this must run earlier.
    qputenv("QT_QPA_PLATFORM", "xcb");
}
