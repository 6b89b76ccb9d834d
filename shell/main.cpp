// Program entry: the application, the main window with its creation step,
// the contact dialog, then the event loop.
#include "engine/FloatFault.h"
#include "shell/About.h"
#include "shell/AppTitle.h"
#include "shell/QtPlatform.h"
#include "shell/UnCalc.h"
#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    ChooseWindowPlatform(argc, argv);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("quillar"));
    // The raised three-dimensional buttons of the design.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    fpu::InitFloatingPoint();
    // The program speaks Russian whatever the locale; so do Qt's own dialogs
    // (file, print, font) and the buttons of message boxes.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTranslator);

    QtPlatform platform;
    TForm1 form(platform);
    if (form.SecondInstance())
        return 0;
    form.show();
    // The About box is made in the first turn of the event loop, after the
    // window is on the screen and before the user can ask for it.
    QTimer::singleShot(0, &form, [&form] {
        auto* aboutBox = new TAboutBox(&form);
        aboutBox->HelpRequested = [&form](int helpContext) {
            form.platform().ShowHelp(form.ProgramFolder() + QStringLiteral("/Quillar.hlp"), helpContext);
        };
        form.SetAboutBox(aboutBox);
    });
    // The application's icon (the About box shows it) is the window's.
    application.setWindowIcon(form.windowIcon());
    return application.exec();
}
