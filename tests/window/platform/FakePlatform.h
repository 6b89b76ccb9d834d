#pragma once

#include "window/platform/Platform.h"

#include <QDialog>
#include <QFileInfo>

#include <deque>
#include <functional>
#include <vector>

// A scripted platform for window tests: it records every dialog, message,
// beep, program start and help request, and answers the dialogs from queues
// the test fills. Include it from any test folder.
class FakePlatform : public Platform {
public:
    enum class Kind {
        Message,
        Error,
        Question,
        OpenFile,
        SaveFile,
        Print,
        Font,
        Beep,
        Run,
        HelpContents,
        Help,
        About,
        Modal,
    };
    struct Shown {
        Kind kind;
        QString text; // message, question, dialog title, file, program
        int helpContext = 0;
    };

    // Everything shown, in order.
    std::vector<Shown> shown;
    // What each file dialog was opened with, in order.
    std::vector<FileDialogOptions> fileDialogs;

    // Answers, taken from the front; when a queue is empty the default holds.
    std::deque<bool> yesNoAnswers;
    bool yesNoDefault = false;
    std::deque<std::optional<QString>> fileAnswers; // default: cancelled
    bool printConfirmed = false;
    std::optional<QFont> fontAnswer;
    int runResult = 0;
    // The working folder of each program started, in order.
    QStringList runFolders;
    int modalResult = QDialog::Accepted;
    // Whether the help contents open; default: the file exists.
    std::function<bool(const QString&)> helpContentsOpens = [](const QString& file) {
        return QFileInfo::exists(file);
    };

    // The texts shown of one kind, in order.
    QStringList Texts(Kind kind) const
    {
        QStringList texts;
        for (const Shown& item : shown)
            if (item.kind == kind)
                texts << item.text;
        return texts;
    }
    int Count(Kind kind) const { return static_cast<int>(Texts(kind).size()); }

    void ShowMessage(QWidget*, const QString& text) override { Record(Kind::Message, text); }
    void ShowError(QWidget*, const QString& text) override { Record(Kind::Error, text); }
    bool AskYesNo(QWidget*, const QString& text) override
    {
        Record(Kind::Question, text);
        return Take(yesNoAnswers, yesNoDefault);
    }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogOptions& options) override
    {
        Record(Kind::OpenFile, options.title, options.helpContext);
        fileDialogs.push_back(options);
        return Take(fileAnswers, std::optional<QString>());
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogOptions& options) override
    {
        Record(Kind::SaveFile, options.title, options.helpContext);
        fileDialogs.push_back(options);
        return Take(fileAnswers, std::optional<QString>());
    }
    bool Print(QWidget*, QTextDocument&, const QString& documentName) override
    {
        Record(Kind::Print, documentName);
        return printConfirmed;
    }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override
    {
        Record(Kind::Font, initial.family());
        return fontAnswer;
    }
    void Beep() override { Record(Kind::Beep, QString()); }
    int RunAndWait(const QString& program, const QStringList&, const QString& workingFolder) override
    {
        Record(Kind::Run, program);
        runFolders << workingFolder;
        return runResult;
    }
    bool ShowHelpAndWait(const QString& helpFile) override
    {
        Record(Kind::HelpContents, helpFile);
        return helpContentsOpens(helpFile);
    }
    void ShowHelp(const QString& helpFile, int helpContext) override
    {
        Record(Kind::Help, helpFile, helpContext);
    }
    void ShowAbout(QWidget*, const QString& title, const QString& text) override
    {
        Record(Kind::About, title + QLatin1Char('\n') + text);
    }
    int ShowModal(QDialog& dialog) override
    {
        Record(Kind::Modal, dialog.objectName());
        return modalResult;
    }

private:
    void Record(Kind kind, const QString& text, int helpContext = 0)
    {
        shown.push_back({kind, text, helpContext});
    }
    template <class T>
    static T Take(std::deque<T>& queue, const T& fallback)
    {
        if (queue.empty())
            return fallback;
        // Pops after the return value has been built from the front.
        struct PopFront {
            std::deque<T>& queue;
            ~PopFront() { queue.pop_front(); }
        } pop{queue};
        return std::move(queue.front());
    }
};
