#pragma once

#include <QApplication>

// The one application object of a window test program, on the offscreen
// platform unless the environment chose another. Any test folder that drives
// real widgets can include this.
inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "quillar-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}
