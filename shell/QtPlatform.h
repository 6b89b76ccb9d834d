/*
 * Puts Qt behind the Platform interface, so the window's commands reach dialogs, child processes
 * and help through virtual calls. TForm1 keeps only a reference to the object, so it must outlive
 * the window; main declares it first for that reason.
 */
#pragma once

#include "shell/Platform.h"

#include <QPointer>

class HelpViewer;

// The real services: Qt's message boxes and dialogs, QProcess, the program's
// own help viewer.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void ShowMessage(QWidget* owner, const QString& text) override;
    void ShowError(QWidget* owner, const QString& text) override;
    bool AskYesNo(QWidget* owner, const QString& text) override;
    // No value is distinct from an empty name, so callers must test the result before reading it.
    std::optional<QString> OpenFileName(QWidget* owner, const FileDialogOptions& options) override;
    std::optional<QString> SaveFileName(QWidget* owner, const FileDialogOptions& options) override;
    bool Print(QWidget* owner, QTextDocument& document, const QString& documentName) override;
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
    void Beep() override;
    int RunAndWait(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) override;
    bool ShowHelpAndWait(const QString& helpFile) override;
    // The About box's help requests arrive here from main, with their topic number unchanged.
    void ShowHelp(const QString& helpFile, int helpContext) override;
    void ShowAbout(QWidget* owner, const QString& title, const QString& text) override;
    int ShowModal(QDialog& dialog) override;

private:
    // Does not own the viewer: it turns null by itself when the viewer is destroyed, so test it
    // before use.
    QPointer<HelpViewer> contextHelp_;
};
