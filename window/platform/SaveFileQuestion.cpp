#include "window/platform/SaveFileQuestion.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString ReplaceQuestion(const QString& file)
{
    return QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(file));
}

} // namespace

std::optional<QString> AskSaveFileName(Platform& platform, QWidget* owner, FileDialogOptions options)
{
    for (;;) {
        const std::optional<QString> file = platform.SaveFileName(owner, options);
        if (!file)
            return std::nullopt;
        const QFileInfo chosen(*file);
        if (!chosen.isFile() || platform.AskYesNo(owner, ReplaceQuestion(*file)))
            return file;
        // Back to the dialog, in the folder of the file and with its name.
        options.folder = chosen.absolutePath();
        options.fileName = chosen.fileName();
    }
}
