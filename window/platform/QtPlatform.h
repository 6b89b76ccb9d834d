#pragma once

#include "window/platform/Platform.h"

#include <QPointer>

class HelpViewer;
class QPrinter;

// The real services: Qt's message boxes and dialogs, QProcess, the program's
// own help viewer.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void ShowMessage(QWidget* owner, const QString& text) override;
    void ShowError(QWidget* owner, const QString& text) override;
    bool AskYesNo(QWidget* owner, const QString& text) override;
    std::optional<QString> OpenFileName(QWidget* owner, const FileDialogOptions& options) override;
    std::optional<QString> SaveFileName(QWidget* owner, const FileDialogOptions& options) override;
    bool Print(QWidget* owner, QTextDocument& document, const QString& documentName) override;
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
    void Beep() override;
    int RunAndWait(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) override;
    bool ShowHelpAndWait(const QString& helpFile) override;
    void ShowHelp(const QString& helpFile, int helpContext) override;
    void ShowAbout(QWidget* owner, const QString& title, const QString& text) override;
    int ShowModal(QDialog& dialog) override;

private:
    QPointer<HelpViewer> contextHelp_;
};

// Prints the document on a printer set up by the print dialog. Throws
// EFileError "Cannot create file <path>" when output to a file cannot be
// written whole, and Exception "Cannot print on the printer <name>" when the
// printer is not there or reports an error ("There is no default printer
// currently selected" when there is none at all); no success may be
// reported then.
void PrintDocument(QPrinter& printer, QTextDocument& document);
