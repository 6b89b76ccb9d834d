// Help, the About box, the contact dialog and exit.
#include "window/shell/UnCalc.h"

#include "window/help/About.h"
#include "window/shell/AppTitle.h"
#include "window/layout/ControlProperties.h"

#include <QApplication>
#include <QDir>

namespace {

// The help document of the contents command: a fixed name beside the
// program, whatever the program itself is called.
const QString kContentsHelpFile = QStringLiteral("Quillar.hlp");

} // namespace

void TForm1::FormHelp()
{
    QWidget* asking = QApplication::focusWidget();
    if (!asking || asking->window() != this)
        asking = this;
    const int context = EffectiveHelpContext(asking);
    showMinimized();
    ApplicationHelpFile = HelpFileName;
    platform_.ShowHelp(ApplicationHelpFile, context);
}

void TForm1::N15Click()
{
    showMinimized();
    const QString contents = QDir(ProgramFolder()).filePath(kContentsHelpFile);
    if (!platform_.ShowHelpAndWait(contents))
        // The window is minimized now, so the message stands on its own.
        platform_.ShowMessage(nullptr, QStringLiteral("Не могу найти файл справки"));
    showNormal();
    raise();
    activateWindow();
}

void TForm1::N14Click()
{
    platform_.ShowAbout(this, kAppTitle,
                        QStringLiteral("<b>Квиллар</b> — научный калькулятор<br>"
                                       "© 2026 Разработчики программы «Квиллар». Все права защищены."));
}

void TForm1::N93Click()
{
    if (aboutBox_)
        platform_.ShowModal(*aboutBox_);
}

void TForm1::N8Click()
{
    close();
}
