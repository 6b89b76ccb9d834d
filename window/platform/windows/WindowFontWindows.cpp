#include "window/platform/WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont WindowFont()
{
    // The system's dialog face ("Segoe UI" on current Windows) stands in
    // where the bitmap face "MS Sans Serif" is missing.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Named as the face the system gives for it: the font dialog of the
    // protocol starts from a face it lists, and a saved protocol names a
    // face another Windows machine can have.
    font.setFamily(QFontInfo(font).family());
    return font;
}
