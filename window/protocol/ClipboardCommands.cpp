// Plain text between the clipboard, the expression line and the protocol.
#include "window/shell/UnCalc.h"

#include "core/protocol/ClipboardRules.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolSteps.h"
#include "window/protocol/ProtocolTexts.h"
#include "window/session/LinePaste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include <optional>

namespace {

// The clipboard's plain text; nothing when it holds none.
std::optional<QString> ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt may hand back no data object at all, so the pointer is tested before the format.
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

} // namespace

void TForm1::RxSpeedButton30Click()
{
    Beep();
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(protocol::LineCopyText(Line())));
}

void TForm1::RxSpeedButton31Click()
{
    UndoText = QString::fromStdU16String(Line().text);
    Beep();
    const std::optional<QString> text = IncomingLineText(ClipboardText());
    if (!text) {
        platform().ShowMessage(this, protocol_texts::NoClipboardText());
        IsBtnClick();
        return;
    }
    PasteIntoLine(*text);
}

void TForm1::N29Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    const std::optional<QString> text = ClipboardText();
    if (!text) {
        platform().ShowMessage(this, protocol_texts::NoClipboardText());
        return;
    }
    if (protocol::IsBlankText(text->toStdU16String())) {
        platform().ShowMessage(this, protocol_texts::ClipboardBlank());
        return;
    }
    // The flush comes before the paste, as in the other commands that work on the content of M1.
    ProtocolLines->Flush();
    M1->setFocus(Qt::OtherFocusReason);
    // paste() reads the clipboard itself; the text fetched above serves only for the two checks.
    M1->paste();
}
