/*
 * Looks up a fixed list of editor names on the executable search path and returns the full path of
 * the first one found, so list order is preference.
 */
#include "window/platform/PlainTextEditor.h"

#include <QStandardPaths>
#include <QStringList>

QString PlainTextEditor()
{
    // Editors that open with an empty document when started without a file.
    static const QStringList editors = {
        QStringLiteral("gnome-text-editor"),
        QStringLiteral("gedit"),
        QStringLiteral("kwrite"),
        QStringLiteral("mousepad"),
        QStringLiteral("xed"),
        QStringLiteral("pluma"),
        QStringLiteral("leafpad"),
    };
    for (const QString& editor : editors) {
        const QString path = QStandardPaths::findExecutable(editor);
        if (!path.isEmpty())
            return path;
    }
    // None is installed: the caller gets an empty string.
    return QString();
}
