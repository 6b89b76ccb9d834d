// Saving the protocol as an RTF file and opening a saved one.
#include "window/shell/UnCalc.h"

#include "core/text/FileIO.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolLongLines.h"
#include "core/protocol/ProtocolFile.h"
#include "window/protocol/ProtocolSteps.h"
#include "window/protocol/ProtocolTextDocument.h"
#include "window/protocol/ProtocolTexts.h"
#include "core/protocol/RtfWriter.h"
#include "window/platform/SaveFileQuestion.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>
#include <memory>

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
    // The whole file is read and understood, and the new content built in a
    // document of its own, before the protocol is touched: a file that cannot
    // be read leaves the user's protocol as it was.
    const protocol::Document document = protocol::ReadProtocolFile(ReadFileBytes(FilePath(*file)));
    QTextDocument* current = M1->document();
    auto replacement = std::make_unique<ProtocolTextDocument>();
    replacement->setDefaultFont(current->defaultFont());
    replacement->setDefaultTextOption(current->defaultTextOption());
    replacement->setDocumentMargin(current->documentMargin());
    // Opening a file is not an edit to take back.
    replacement->setUndoRedoEnabled(false);
    protocol::FillTextDocument(*replacement, document);
    replacement->setUndoRedoEnabled(true);

    // The window lays out only the lines it shows, when it shows them.
    ProtocolLines->Flush();
    const bool ownCurrent = current->parent() == M1;
    replacement->setParent(M1);
    WrapForDocument(*M1, *replacement);
    M1->setDocument(replacement.release());
    if (ownCurrent)
        delete current;
    KeepLongLinesQuick(*M1);
    M1->moveCursor(QTextCursor::Start);
}
