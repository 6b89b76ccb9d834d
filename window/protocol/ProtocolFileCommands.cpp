// Saving the protocol as an RTF file and opening a saved one.
#include "window/shell/UnCalc.h"

#include "core/text/FileIO.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolLongLines.h"
#include "core/protocol/ProtocolFile.h"
#include "window/protocol/ProtocolSteps.h"
#include "window/protocol/ProtocolTexts.h"
#include "core/protocol/RtfWriter.h"
#include "window/platform/SaveFileQuestion.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>

namespace {

std::filesystem::path FilePath(const QString& file)
{
    return std::filesystem::path(QDir::toNativeSeparators(file).toStdU16String());
}

} // namespace

void TForm1::RxSpeedButton2Click()
{
    if (!protocol_steps::CheckActive(*this))
        return;
    if (protocol_steps::IsBlank(*M1)) {
        platform().ShowMessage(this, protocol_texts::NothingToSave());
        return;
    }
    const std::optional<QString> file = AskSaveFileName(platform(), this, SD1);
    if (!file)
        return;
    SD1.fileName = *file;
    const std::string rtf = protocol::WriteRtf(protocol::FromTextDocument(*M1->document()));
    WriteFileAtomically(FilePath(*file), rtf);
    const QString fullName = QDir::toNativeSeparators(QFileInfo(*file).absoluteFilePath());
    platform().ShowMessage(this, protocol_texts::SavedTo(fullName));
}

void TForm1::RSPB8Click()
{
    if (!protocol_steps::CheckActive(*this)) {
        IsBtnClick();
        return;
    }
    if (!M1->document()->isEmpty() && !platform().AskYesNo(this, protocol_texts::DeleteContent()))
        return;
    const std::optional<QString> file = platform().OpenFileName(this, OD2);
    if (!file)
        return;
    OD2.fileName = *file;
    // The whole file is read and understood before the protocol is touched:
    // a file that cannot be read leaves the user's protocol as it was.
    const protocol::Document document = protocol::ReadProtocolFile(ReadFileBytes(FilePath(*file)));

    // Filled in place rather than put in as a document built apart: the
    // edit lays out a document it is given whole, at once, and every line
    // then keeps a layout object of its own for good, a third of a gigabyte
    // at a million lines. Here it lays out only the lines it shows, when it
    // shows them.
    ProtocolLines->Flush();
    QTextDocument* target = M1->document();
    // Opening a file is not an edit to take back.
    target->setUndoRedoEnabled(false);
    M1->clear();
    WrapForLines(*M1, document);
    protocol::FillTextDocument(*target, document);
    target->setUndoRedoEnabled(true);
    M1->moveCursor(QTextCursor::Start);
}
