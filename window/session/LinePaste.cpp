// Text from outside the program into the expression line: the paste's rule,
// shared by the paste command and a middle-click on the line.
#include "window/session/LinePaste.h"

#include "window/shell/UnCalc.h"

#include "core/format/IncomingText.h"
#include "core/protocol/ClipboardRules.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

std::optional<QString> IncomingLineText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::u16string line = IncomingText(text->toStdU16String());
    if (protocol::IsBlankText(line))
        return std::nullopt;
    return QString::fromStdU16String(line);
}

std::optional<QString> SystemPrimarySelection()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void TForm1::PasteIntoLine(const QString& text)
{
    const protocol::LinePaste paste = protocol::PasteIntoLine(Line(), text.toStdU16String());
    SetLine(paste.line);
    if (paste.toLineEnd)
        IsBtnClick();
}

void TForm1::PasteSelection()
{
    // A middle-click with nothing selected anywhere does nothing, as it does
    // everywhere on the desktop; otherwise it is the paste, snapshot and
    // beep included.
    const std::optional<QString> text = IncomingLineText(PrimarySelection());
    if (!text)
        return;
    UndoText = CB1->lineEdit()->text();
    Beep();
    PasteIntoLine(*text);
}
