#include "window/platform/WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>

// Windows keeps "MS Sans Serif" as a bitmap face (sserife.fon), which Qt 6
// does not draw: a window asking for it gets a serif fallback instead. The
// face is taken where the system has it in outline form; else "Microsoft
// Sans Serif", the outline face Windows made of it with the same metrics;
// else the system's dialog face ("Segoe UI" on current Windows).

namespace {

bool Drawable(const QString& face)
{
    return QFontDatabase::hasFamily(face) && QFontDatabase::isSmoothlyScalable(face);
}

} // namespace

QFont WindowFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QString face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const QString& wanted : {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}) {
        if (Drawable(wanted)) {
            face = wanted;
            break;
        }
    }
    font.setFamily(face);
    // Named as the face the system gives for it: the font dialog of the
    // protocol starts from a face it lists, and a saved protocol names a
    // face another Windows machine can have.
    font.setFamily(QFontInfo(font).family());
    return font;
}
