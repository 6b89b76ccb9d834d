#pragma once

#include "tests/window/platform/FakePlatform.h"
#include "tests/window/soak/SoakFiles.h"

#include <QDialog>
#include <QFontDatabase>

#include <random>

// The scripted platform of a soak run. Every dialog is answered the moment
// it is asked, from the run's random sequence, through the queues of the
// test fake: Yes or No, a file name of the kind the dialog wants (or one
// that does not exist, cannot be read, or cannot be written), a confirmed or
// cancelled print, a font or none. Nothing modal ever runs.
class SoakPlatform : public FakePlatform {
public:
    SoakPlatform(std::mt19937_64& random, const SoakFiles& files)
        : random_(random)
        , files_(files)
    {
    }

    // The names answered in the current action, for telling an expected
    // file error from a fault.
    QStringList openAnswers;
    QStringList saveAnswers;

    void StartAction()
    {
        shown.clear();
        openAnswers.clear();
        saveAnswers.clear();
    }

    bool AskYesNo(QWidget* owner, const QString& text) override
    {
        yesNoAnswers.push_back(Chance(70));
        return FakePlatform::AskYesNo(owner, text);
    }
    std::optional<QString> OpenFileName(QWidget* owner, const FileDialogOptions& options) override
    {
        std::optional<QString> answer;
        if (!Chance(10)) {
            answer = files_.PickOpen(random_, IsProtocolDialog(options));
            openAnswers << *answer;
        }
        fileAnswers.push_back(answer);
        return FakePlatform::OpenFileName(owner, options);
    }
    std::optional<QString> SaveFileName(QWidget* owner, const FileDialogOptions& options) override
    {
        std::optional<QString> answer;
        if (!Chance(10)) {
            answer = files_.PickSave(random_, IsProtocolDialog(options));
            saveAnswers << *answer;
        }
        fileAnswers.push_back(answer);
        return FakePlatform::SaveFileName(owner, options);
    }
    bool Print(QWidget* owner, QTextDocument& document, const QString& name) override
    {
        printConfirmed = Chance(50);
        return FakePlatform::Print(owner, document, name);
    }
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override
    {
        fontAnswer.reset();
        if (Chance(60)) {
            const QStringList families = QFontDatabase::families();
            QFont font(families.isEmpty() ? initial.family()
                                          : families[static_cast<qsizetype>(random_() % families.size())]);
            font.setPointSize(1 + static_cast<int>(random_() % 72));
            font.setBold(Chance(50));
            font.setItalic(Chance(30));
            fontAnswer = font;
        }
        return FakePlatform::ChooseFont(owner, initial);
    }
    int RunAndWait(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        runResult = Chance(80) ? 0 : -1;
        return FakePlatform::RunAndWait(program, arguments, folder);
    }
    bool ShowHelpAndWait(const QString& helpFile) override
    {
        const bool opens = Chance(50);
        helpContentsOpens = [opens](const QString&) { return opens; };
        return FakePlatform::ShowHelpAndWait(helpFile);
    }
    int ShowModal(QDialog& dialog) override
    {
        modalResult = Chance(50) ? QDialog::Accepted : QDialog::Rejected;
        return FakePlatform::ShowModal(dialog);
    }

private:
    bool Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
    static bool IsProtocolDialog(const FileDialogOptions& options)
    {
        return options.defaultSuffix == QLatin1String("doc") || options.filter.contains(QLatin1String("*.doc"));
    }

    std::mt19937_64& random_;
    const SoakFiles& files_;
};
