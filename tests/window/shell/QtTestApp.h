#pragma once

#include <QApplication>
#include <QFont>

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
        auto* created = new QApplication(argc, argv);
        // Where the offscreen platform reads its fonts from a folder (under
        // Wine), nothing stands for the system's default face, and a face
        // the window asks for that the folder lacks becomes the folder's
        // first. QUILLAR_TEST_DEFAULT_FACE names the face that stands for
        // it, so that text is measured in the face the Linux tests see.
        if (const QString face = qEnvironmentVariable("QUILLAR_TEST_DEFAULT_FACE"); !face.isEmpty())
            QFont::insertSubstitution(QStringLiteral("Sans Serif"), face);
        return created;
    }();
    return *application;
}
