#include "window/platform/QtPlatform.h"

#include "window/shell/AppTitle.h"
#include "window/help/HelpViewer.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <filesystem>
#include <string_view>

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform()
{
    delete contextHelp_;
}

void QtPlatform::ShowMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, owner);
    box.exec();
}

void QtPlatform::ShowError(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtPlatform::AskYesNo(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Question, kQuestionCaption, text, QMessageBox::NoButton, owner);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, options.title, options.folder, options.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The chosen file need not exist; the commands report what they cannot
    // open or write. The dialog asks nothing about an existing file: the
    // commands that save ask themselves (SaveFileQuestion.h), about the
    // name the default extension makes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    // The name field shows the preset name, or the pattern ("*.txt").
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    while (true) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QFileInfo chosen(dialog.selectedFiles().constFirst());
        const QString name = chosen.fileName();
        if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
            return chosen.filePath();
        // A pattern in the name field names no file: as in the desktop's
        // own dialogs, the list then shows the files that match it.
        dialog.setDirectory(chosen.absolutePath());
        dialog.setNameFilters(QStringList{name} + QStringList(options.filter.split(QStringLiteral(";;"))));
        dialog.selectFile(name);
    }
}

} // namespace

std::optional<QString> QtPlatform::OpenFileName(QWidget* owner, const FileDialogOptions& options)
{
    return RunFileDialog(owner, options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPlatform::SaveFileName(QWidget* owner, const FileDialogOptions& options)
{
    return RunFileDialog(owner, options, QFileDialog::AcceptSave);
}

bool QtPlatform::Print(QWidget* owner, QTextDocument& document, const QString& documentName)
{
    QPrinter printer;
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintDocument(printer, document);
    return true;
}

void PrintDocument(QPrinter& printer, QTextDocument& document)
{
    const QString target = printer.outputFileName();
    const bool native = printer.outputFormat() == QPrinter::NativeFormat;
    const auto cannotPrint = [&] {
        return Exception("Cannot print on the printer " + cp1251::FromUtf8(printer.printerName().toStdString()));
    };
    // "FILE:" is the Windows printer port that asks the user for a file
    // itself.
    if (target.isEmpty() || (native && target == QLatin1String("FILE:"))) {
        // A printer the system does not have prints nothing, and without any
        // printer Qt prepares PDF output with no file to write: no success.
        if (!printer.isValid() || !native) {
            if (printer.printerName().isEmpty())
                throw Exception("There is no default printer currently selected");
            throw cannotPrint();
        }
        document.print(&printer);
        if (printer.printerState() == QPrinter::Error)
            throw cannotPrint();
        return;
    }
    // Qt's file output does not notice a write that fails (a full disk, a
    // device that takes nothing), and would leave a damaged file in the
    // user's place. The document goes to a private file first and then to
    // the chosen one through the program's own writer. A printer's own
    // output (a Windows printer printing to a file) keeps its format: only a
    // name ending in ".pdf" makes Qt write PDF instead.
    const std::filesystem::path targetPath(QDir::toNativeSeparators(target).toStdU16String());
    const auto cannotCreate = [&] { return EFileError("Cannot create file " + PathText(targetPath)); };
    QTemporaryDir folder;
    if (!folder.isValid())
        throw cannotCreate();
    const QString draft = folder.filePath(native ? QStringLiteral("print.prn") : QStringLiteral("print.pdf"));
    printer.setOutputFileName(draft);
    document.print(&printer);
    QFile output(draft);
    if (printer.printerState() == QPrinter::Error || !output.open(QIODevice::ReadOnly) || output.size() == 0)
        throw cannotCreate();
    const QByteArray bytes = output.readAll();
    if (bytes.size() != output.size())
        throw cannotCreate();
    WriteFileAtomically(targetPath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<QFont> QtPlatform::ChooseFont(QWidget* owner, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return font;
}

void QtPlatform::Beep()
{
    QApplication::beep();
}

// RunAndWait is each system's own (posix/, windows/).

bool QtPlatform::ShowHelpAndWait(const QString& helpFile)
{
    QPointer<HelpViewer> viewer = new HelpViewer;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->Open(helpFile, 0)) {
        delete viewer;
        return false;
    }
    QEventLoop loop;
    QObject::connect(viewer, &HelpViewer::closed, &loop, &QEventLoop::quit);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    loop.exec();
    if (viewer)
        viewer->close();
    return true;
}

void QtPlatform::ShowHelp(const QString& helpFile, int helpContext)
{
    if (!contextHelp_)
        contextHelp_ = new HelpViewer;
    if (!contextHelp_->Open(helpFile, helpContext)) {
        QMessageBox box(QMessageBox::Warning, kAppTitle,
                        QStringLiteral("Не могу найти файл справки ") + helpFile,
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    contextHelp_->showNormal();
    contextHelp_->raise();
    contextHelp_->activateWindow();
}

void QtPlatform::ShowAbout(QWidget* owner, const QString& title, const QString& text)
{
    QMessageBox::about(owner, title, text);
}

int QtPlatform::ShowModal(QDialog& dialog)
{
    return dialog.exec();
}
