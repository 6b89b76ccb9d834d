// The protocol window's own commands: print, copy, clear, font and the copy
// of a fragment into the expression line.
#include "window/shell/UnCalc.h"

#include "core/protocol/ClipboardRules.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolFontDialog.h"
#include "window/protocol/ProtocolFontSize.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolSteps.h"
#include "window/protocol/ProtocolTexts.h"

#include <QDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// The document as printed: the protocol's own colour lives in the window's
// palette, not in the text, so a copy gets it on every character that has
// no colour of its own. Runs of such characters are coloured in one step.
// It holds what the protocol holds, lines in character formats, so the page
// shows what the screen and the file do.
std::unique_ptr<QTextDocument> PrintableCopy(const QPlainTextEdit& protocol)
{
    // A child of the protocol's document, which it asks for what its rich
    // text names: so the copy reads nothing outside either.
    std::unique_ptr<QTextDocument> copy(protocol.document()->clone(protocol.document()));
    copy->setUndoRedoEnabled(false);
    // Paper has no scroll bar: every line wraps at the page's width,
    // whatever "Перенос выражений" does on the screen, and a long line
    // anywhere, as it does there.
    QTextOption wrap = copy->defaultTextOption();
    wrap.setWrapMode(protocol.wordWrapMode());
    copy->setDefaultTextOption(wrap);
    QTextCharFormat colour;
    colour.setForeground(protocol.palette().color(QPalette::Text));
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    int start = 0;
    auto colourUpTo = [&](int end) {
        if (end > start) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(colour);
        }
    };
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
                colourUpTo(fragment.position());
                start = fragment.position() + fragment.length();
            }
        }
    }
    colourUpTo(copy->characterCount() - 1);
    cursor.endEditBlock();
    return copy;
}

} // namespace

void TForm1::RxSpeedButton3Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    if (protocol_steps::IsBlank(*M1)) {
        platform().ShowMessage(this, protocol_texts::NothingToPrint());
        IsBtnClick();
        return;
    }
    const std::unique_ptr<QTextDocument> printable = PrintableCopy(*M1);
    if (platform().Print(this, *printable, protocol_texts::PrintDocumentName()))
        platform().ShowMessage(this, protocol_texts::Printed());
    else
        platform().ShowMessage(this, protocol_texts::PrintCancelled());
    IsBtnClick();
}

void TForm1::RxSpeedButton4Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    ProtocolLines->Flush();
    if (M1->textCursor().hasSelection()) {
        M1->copy();
    } else {
        M1->selectAll();
        M1->copy();
        QTextCursor start(M1->document());
        M1->setTextCursor(start);
    }
    Beep();
}

void TForm1::RxSpeedButton5Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    Beep();
    ProtocolLines->Flush();
    if (M1->document()->isEmpty())
        platform().ShowMessage(this, protocol_texts::AlreadyEmpty());
    else if (platform().AskYesNo(this, protocol_texts::DeleteContent()))
        M1->clear();
    IsBtnClick();
}

void TForm1::N110Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    ProtocolLines->Flush();
    QTextCursor selection = M1->textCursor();
    if (!selection.hasSelection()) {
        platform().ShowMessage(this, protocol_texts::NoFragmentForFont());
        return;
    }
    // The dialog starts from the format of the selection's first character:
    // the face the screen shows, and the attributes the protocol holds.
    QTextCursor first(M1->document());
    first.setPosition(selection.selectionStart());
    first.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = first.charFormat();
    const protocol::CharFormat held = protocol::FromCharFormat(format);
    FontChoice start;
    start.family = QFontInfo(format.font().resolve(M1->document()->defaultFont())).family();
    start.bold = held.bold;
    start.italic = held.italic;
    start.points = held.halfPoints / 2.0;
    start.underline = held.underline;
    start.strikeOut = held.strikeOut;
    start.colour = QColor(held.color.red, held.color.green, held.color.blue);
    start.charset = held.charset;

    ProtocolFontDialog dialog(this, start);
    if (platform().ShowModal(dialog) == QDialog::Accepted) {
        // Only what the user changed: every character of the selection
        // keeps the rest of its own format.
        QTextCharFormat changes = dialog.Changes();
        CapFontSize(changes);
        if (!changes.properties().isEmpty())
            selection.mergeCharFormat(changes);
    }
    M1->setFocus(Qt::OtherFocusReason);
}

void TForm1::N27Click()
{
    UndoText = QString::fromStdU16String(Line().text);
    const QTextCursor selection = M1->textCursor();
    if (!selection.hasSelection()) {
        platform().ShowMessage(this, protocol_texts::NoFragmentToCopy());
        return;
    }
    SetLine(protocol::CopyIntoLine(Line(), protocol::OneLine(selection.selectedText().toStdU16String())));
    Beep();
    IsBtnClick();
}
