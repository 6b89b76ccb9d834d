// A data file load that takes longer than a moment: the window answers, the
// commands that change the memory list are off and come back as they were,
// the status bar shows the progress, the load can be stopped, and the list
// changes only at the end.
#include "tests/window/memory/MemoryWindowFixture.h"

#include "core/text/Exceptions.h"
#include "window/memory/BackgroundLoad.h"
#include "window/memory/MemoryCommandControls.h"
#include "window/shell/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <functional>

namespace {

using namespace std::chrono_literals;

class BackgroundLoadTest : public MemoryWindowTest {
protected:
    // Every load through the command goes to the background, whatever the
    // file's size.
    TForm1::Options Options() const override
    {
        TForm1::Options options = MemoryWindowTest::Options();
        options.quietLoad = 0ms;
        return options;
    }

    // A file of numbers 0..lines-1 with one line that is no number.
    std::filesystem::path WriteNumbers(int lines)
    {
        std::string bytes = "not a number\r\n";
        // Ten bytes a line leave room to spare here: for 3000000 lines the longest is "2999999"
        // plus the line end, 9 bytes, so the string is not moved while it grows.
        bytes.reserve(static_cast<std::size_t>(lines) * 10);
        for (int i = 0; i < lines; ++i) {
            bytes += std::to_string(i);
            bytes += "\r\n";
        }
        const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "numbers.txt";
        // The unnamed stream ends with this statement, which flushes and closes the file before
        // its path is returned. Binary mode keeps "\r\n" as written on every platform.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static bool IsEnabled(QObject* control)
    {
        if (auto* widget = qobject_cast<QWidget*>(control))
            return widget->isEnabled();
        return qobject_cast<QAction*>(control)->isEnabled();
    }
    std::vector<bool> CommandStates() const
    {
        std::vector<bool> states;
        for (const QPointer<QObject>& control : MemoryCommandControls(*form))
            states.push_back(IsEnabled(control));
        return states;
    }
    // The states during a load: all off but the load's own command, which
    // offers to stop it.
    std::vector<bool> StatesDuringALoad(const std::vector<bool>& before) const
    {
        std::vector<bool> states;
        const QList<QPointer<QObject>> controls = MemoryCommandControls(*form);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const bool own = controls[i].data() == static_cast<QObject*>(form->RxSpeedButton28) ||
                             controls[i].data() == static_cast<QObject*>(form->N130);
            states.push_back(own && before[static_cast<std::size_t>(i)]);
        }
        return states;
    }

    static QString StopQuestion() { return QStringLiteral("Файл данных еще загружается.\nОстановить загрузку?"); }

    QTemporaryDir dir;
};

TEST_F(BackgroundLoadTest, TheWindowAnswersAndTheListStaysUntilTheLoadEnds)
{
    SetItems({"1", "2"});
    form->RxSpeedButton19->setEnabled(true);
    const std::vector<bool> before = CommandStates();
    ASSERT_TRUE(std::count(before.begin(), before.end(), true) > 10) << "most memory commands are on";
    form->SBar->SetText(QStringLiteral("подсказка"));
    SetLine(QString());
    form->CB1->setFocus(Qt::OtherFocusReason);
    constexpr int kLines = 3000000;
    const std::filesystem::path file = WriteNumbers(kLines);

    // What the window shows while the load runs, seen from a timer inside it.
    struct During {
        bool ran = false;
        QString status;
        bool busyCursor = false;
        std::vector<bool> commands;
        QStringList items;
        std::size_t shown = 0;
    } during;
    platform.shown.clear();
    QTimer::singleShot(0, form.get(), [&] {
        during.ran = true;
        during.status = form->SBar->Text();
        during.busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        during.commands = CommandStates();
        during.items = Items();
        // Typing goes on; the load's key (F3 through its hidden item) asks
        // whether to stop, and No lets it go on; clear-all does nothing to
        // the list.
        QTest::keyClicks(form->CB1, "7+8");
        platform.yesNoAnswers = {false};
        form->N130->trigger();
        form->RxSpeedButton9->click();
        during.shown = platform.shown.size();
        during.items += Items();
    });
    const LoadedData data = LoadDataFileInBackground(*form, file, 0ms).data;

    ASSERT_TRUE(during.ran) << "the window handled nothing during the load";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Загрузка: \\d{1,3} % \\(остановить: F3\\)$"))
                    .match(during.status)
                    .hasMatch())
        << during.status.toStdString();
    EXPECT_TRUE(during.busyCursor);
    EXPECT_EQ(during.commands, StatesDuringALoad(before));
    EXPECT_EQ(during.items, (QStringList{"1", "2", "1", "2"}));
    EXPECT_EQ(during.shown, 1u) << "no dialog or message but the question";
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Question), QStringList{StopQuestion()});
    EXPECT_EQ(LineText(), QStringLiteral("7+8")) << "keys typed during the load are kept";

    EXPECT_FALSE(data.cancelled);
    EXPECT_TRUE(data.removedNonNumbers);
    ASSERT_EQ(data.items.size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(data.items[kLines - 1], std::to_string(kLines - 1));
    EXPECT_EQ(CommandStates(), before) << "each command has its own state back";
    EXPECT_EQ(form->SBar->Text(), QStringLiteral("подсказка"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BackgroundLoadTest, AFailedLoadThrowsAndLeavesTheWindowAsItWas)
{
    SetItems({"5"});
    const std::vector<bool> before = CommandStates();
    form->SBar->SetText(QStringLiteral("подсказка"));
    const std::filesystem::path missing = std::filesystem::path(dir.path().toStdString()) / "missing.txt";
    // The file was never created. The error has to reach the caller as an exception, and the
    // checks below show that the states, the status text, the cursor and the list are as before
    // the call.
    EXPECT_THROW(LoadDataFileInBackground(*form, missing, 0ms), EFileError);
    EXPECT_EQ(CommandStates(), before);
    EXPECT_EQ(form->SBar->Text(), QStringLiteral("подсказка"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Items(), QStringList{"5"});
}

// After a load in the background every command has its key again: the data
// file keys and clear-all sit on hidden items, which Qt reports as disabled
// while their keys work.
TEST_F(BackgroundLoadTest, EveryKeyWorksAfterALongLoad)
{
    SetItems({"1", "2"});
    for (QAction* hidden : {form->N109, form->N130, form->N131, form->N132})
        EXPECT_FALSE(hidden->isEnabled()) << hidden->objectName().toStdString();
    bool inBackground = false;
    QTimer::singleShot(0, form.get(), [&] { inBackground = true; });
    const BackgroundLoadResult loaded = LoadDataFileInBackground(*form, WriteNumbers(300000), 0ms);
    ASSERT_TRUE(inBackground) << "the load did not go to the background";
    ASSERT_FALSE(loaded.data.cancelled);

    // The editor does not start, wherever it is found (Notepad on Windows,
    // one on the search path elsewhere): the command's report shows it ran.
    platform.runResult = -1;
    struct KeyCase {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> ran;
    };
    const KeyCase cases[] = {
        {"F2: save", Qt::Key_F2, Qt::NoModifier,
         [&] { return platform.Texts(FakePlatform::Kind::SaveFile) == QStringList{"Сохранение списка памяти"}; }},
        {"F3: load", Qt::Key_F3, Qt::NoModifier,
         [&] { return platform.Texts(FakePlatform::Kind::Question) == QStringList{"Список памяти не пуст.\nОчистить?"}; }},
        {"Ctrl+N: create", Qt::Key_N, Qt::ControlModifier,
         [&] { return platform.Texts(FakePlatform::Kind::Message) == QStringList{"Не могу запустить Блокнот"}; }},
        {"Ctrl+R: clear all", Qt::Key_R, Qt::ControlModifier, [&] { return Items().isEmpty() && LineText().isEmpty(); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform.shown.clear();
        form->CB1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->CB1, c.key, c.modifiers);
        EXPECT_TRUE(c.ran());
    }
}

// The reference lists only insert into the line: they and their keys stay
// on during a load.
TEST_F(BackgroundLoadTest, TheReferenceListsAndTheirKeysStayOnDuringALoad)
{
    SetItems({"1"});
    struct During {
        bool ran = false;
        std::vector<bool> enabled;
        std::vector<bool> opened;
    } during;
    QTimer::singleShot(0, form.get(), [&] {
        during.ran = true;
        for (QObject* control : std::initializer_list<QObject*>{form->RS21, form->RS35, form->RxSpeedButton25,
                                                                form->N100, form->N101, form->N102}) {
            if (auto* widget = qobject_cast<QWidget*>(control))
                during.enabled.push_back(widget->isEnabled());
            else
                during.enabled.push_back(qobject_cast<QAction*>(control)->isEnabled());
        }
        const std::pair<Qt::Key, QMenu*> keys[] = {{Qt::Key_K, form->PM5}, {Qt::Key_D, form->PM7}, {Qt::Key_P, form->PM6}};
        for (const auto& [key, menu] : keys) {
            form->CB1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(form->CB1, key, Qt::ControlModifier);
            during.opened.push_back(menu->isVisible());
            menu->close();
        }
    });
    LoadDataFileInBackground(*form, WriteNumbers(3000000), 0ms);
    ASSERT_TRUE(during.ran);
    EXPECT_EQ(during.enabled, std::vector<bool>(6, true)) << "αλτ, 1EX, Мх->Dx, Ctrl+K, Ctrl+D, Ctrl+P";
    EXPECT_EQ(during.opened, std::vector<bool>(3, true)) << "the menus of Ctrl+K, Ctrl+D, Ctrl+P";
}

// F3 or the load button during a load asks whether to stop it; Yes stops it
// and leaves the list as it was.
TEST_F(BackgroundLoadTest, ALoadIsStoppedOnRequestAndLeavesTheListAsItWas)
{
    const std::filesystem::path file = WriteNumbers(3000000);
    const QString name = QString::fromStdString(file.string());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F3", [&] { QTest::keyClick(form->CB1, Qt::Key_F3); }},
        {"the load button", [&] { form->RxSpeedButton28->click(); }},
    };
    for (const auto& [what, press] : ways) {
        SCOPED_TRACE(what);
        SetItems({"1", "2"});
        form->SetHint(form->CB2, QStringLiteral("подсказка"));
        form->SBar->SetText(QStringLiteral("строка состояния"));
        const std::vector<bool> before = CommandStates();
        platform.shown.clear();
        // Yes to clearing the list, then Yes to stopping.
        platform.yesNoAnswers = {true, true};
        platform.fileAnswers = {name};
        QString status;
        QTimer::singleShot(0, form.get(), [&, press = press] {
            status = form->SBar->Text();
            form->CB1->setFocus(Qt::OtherFocusReason);
            press();
        });
        form->RxSpeedButton28->click();

        EXPECT_TRUE(status.startsWith(QStringLiteral("Загрузка: "))) << status.toStdString();
        EXPECT_EQ(platform.Texts(FakePlatform::Kind::Question),
                  (QStringList{"Список памяти не пуст.\nОчистить?", StopQuestion()}));
        EXPECT_EQ(platform.Texts(FakePlatform::Kind::Message),
                  QStringList{QStringLiteral("Загрузка файла %1 остановлена. Список памяти не изменен")
                                  .arg(QDir::toNativeSeparators(name))});
        EXPECT_EQ(Items(), (QStringList{"1", "2"}));
        EXPECT_EQ(MemoryHint(), QStringLiteral("подсказка"));
        EXPECT_EQ(form->SBar->Text(), QStringLiteral("строка состояния"));
        EXPECT_EQ(CommandStates(), before);
        EXPECT_FALSE(BackgroundLoadRunning(*form));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The list stays usable: the next load goes through.
    platform.shown.clear();
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {name};
    form->RxSpeedButton28->click();
    EXPECT_EQ(form->MemoryItems->Size(), 3000000u);
}

} // namespace
