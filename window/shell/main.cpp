// Program entry: the application, the main window with its creation step,
// the contact dialog, then the event loop.
#include "core/engine/FloatFault.h"
#include "window/help/About.h"
#include "window/shell/AppTitle.h"
#include "window/platform/FontWarmUp.h"
#include "window/platform/QtPlatform.h"
#include "window/platform/TerminationSignals.h"
#include "window/shell/UnCalc.h"
#include "window/platform/WindowPlacement.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QStyleFactory>

#include <cstdlib>

namespace {

// The window while the event loop runs.
TForm1* g_runningForm = nullptr;

// Qt ends the process with exit() when the connection to the display breaks
// (the X server ended or went away): the window is never destroyed, so its
// settings are saved on the way out.
void SaveSettingsAtExit()
{
    if (g_runningForm)
        g_runningForm->SaveWithoutClose();
}

} // namespace

int main(int argc, char** argv)
{
    // Read while Qt connects to the display and loads its platform plugin.
    FontWarmUp fonts;
    ChooseWindowPlatform(argc, argv);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("quillar"));
    // Buttons, frames and group boxes are drawn raised, in three
    // dimensions, as the window's pictures and colours expect.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    fpu::InitFloatingPoint();
    // The program speaks Russian whatever the locale; so do Qt's own dialogs
    // (file, print, font) and the buttons of message boxes.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTranslator);

    // From here on, a request to end the program waits for the window.
    TerminationSignals termination;
    QtPlatform platform;
    fonts.Wait();
    TForm1::Options options;
    options.hiddenPartsAfterShow = true;
    TForm1 form(platform, options);
    if (form.SecondInstance())
        return 0;
    QObject::connect(&termination, &TerminationSignals::received, &form, [&form] { form.EndSession(); });
    // The window manager maps the window while the menus and the hidden
    // complex panel are built; input waits in the queue until the event
    // loop runs.
    form.ShowAtStart();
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
    g_runningForm = &form;
    std::atexit(SaveSettingsAtExit);
    const int status = application.exec();
    g_runningForm = nullptr;
    return status;
}
