#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QTextDocument;
class QWidget;

// What a file dialog is opened with. The filter is in Qt's form
// ("Файл протокола (*.doc)", several entries joined by ";;").
struct FileDialogOptions {
    QString title;
    QString filter;
    QString fileName;      // preset name; afterwards the file last chosen
    QString folder;        // initial folder
    QString defaultSuffix; // appended to a name typed without extension
    int helpContext = 0;
};

// The modal and outside-world services of the window. Handlers reach dialogs,
// the beep, other programs and the help only through this seam, so tests can
// script them (tests/window/platform/FakePlatform.h).
class Platform {
public:
    virtual ~Platform() = default;

    // Plain message box: caption "Квиллар", one OK button.
    virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
    // The application's error report: caption "Квиллар", error icon, OK.
    virtual void ShowError(QWidget* owner, const QString& text) = 0;
    // Yes/No box with the question icon, caption "Квиллар - Внимание!";
    // true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& text) = 0;

    // File dialogs: the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* owner, const FileDialogOptions& options) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* owner, const FileDialogOptions& options) = 0;
    // Print dialog, then prints the document as one job of that name.
    // False when the user cancelled; throws when printing fails.
    virtual bool Print(QWidget* owner, QTextDocument& document, const QString& documentName) = 0;
    // Font dialog preset with a font; the chosen font, or nothing.
    virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) = 0;

    // The desktop's message beep.
    virtual void Beep() = 0;

    // Starts a program and waits for its end while the application keeps
    // handling its events; the wait also ends when the application quits.
    // -1 when the program cannot be started, otherwise its exit code (for a
    // program ended by a signal, 128 + the signal).
    virtual int RunAndWait(const QString& program, const QStringList& arguments,
                           const QString& workingFolder) = 0;

    // Opens a help document in the help viewer and waits until the viewer is
    // closed (or the application quits). False when the document cannot be
    // opened; nothing is shown then.
    virtual bool ShowHelpAndWait(const QString& helpFile) = 0;
    // Opens a help document at the topic of a help context and returns at
    // once; the viewer itself reports a document it cannot open.
    virtual void ShowHelp(const QString& helpFile, int helpContext) = 0;

    // The desktop's standard About box with the application icon.
    virtual void ShowAbout(QWidget* owner, const QString& title, const QString& text) = 0;

    // Runs a dialog of the program modally; its result code.
    virtual int ShowModal(QDialog& dialog) = 0;
};
