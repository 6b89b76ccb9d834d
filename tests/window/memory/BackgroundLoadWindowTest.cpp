// A data file load that takes longer than a moment: the window answers, the
// memory commands are off, the status bar shows the progress, and the list
// changes only at the end.
#include "tests/window/memory/MemoryWindowFixture.h"

#include "core/text/Exceptions.h"
#include "window/memory/BackgroundLoad.h"
#include "window/memory/MemoryCommandControls.h"
#include "window/shell/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <fstream>

namespace {

using namespace std::chrono_literals;

// Adds to the memory window fixture what a load needs: a large file to read and a snapshot of the
// enabled states of the memory commands. The tests compare snapshots taken before, during and
// after the load.
class BackgroundLoadTest : public MemoryWindowTest {
protected:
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
        // A control is either a widget or an action. The cast gives null for an action, and the
        // code then goes on to the second cast, which relies on the control being one of the two.
        if (auto* widget = qobject_cast<QWidget*>(control))
            return widget->isEnabled();
        return qobject_cast<QAction*>(control)->isEnabled();
    }
    std::vector<bool> CommandStates() const
    {
        std::vector<bool> states;
        // The states come in the order of the control list, so two snapshots can be compared as
        // whole vectors.
        for (const QPointer<QObject>& control : MemoryCommandControls(*form))
            states.push_back(IsEnabled(control));
        return states;
    }

    QTemporaryDir dir;
};

TEST_F(BackgroundLoadTest, TheWindowAnswersAndTheListStaysUntilTheLoadEnds)
{
    SetItems({"1", "2"});
    form->RxSpeedButton19->setEnabled(true);
    const std::vector<bool> before = CommandStates();
    // Were the commands off from the start, the check that they are off during the load would
    // prove nothing.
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
    const std::size_t shownBefore = platform.shown.size();
    // The timer is due at once but needs an event loop to fire. None runs in this test before the
    // load, so the lambda runs inside the load or not at all, and "ran" stays false if the load
    // blocks the window.
    QTimer::singleShot(0, form.get(), [&] {
        during.ran = true;
        during.status = form->SBar->Text();
        during.busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        during.commands = CommandStates();
        during.items = Items();
        // Typing goes on; the load's key (F3 through its hidden item) and
        // clear-all do nothing to the list.
        QTest::keyClicks(form->CB1, "7+8");
        form->N130->trigger();
        form->RxSpeedButton9->click();
        during.shown = platform.shown.size();
        // The list is read a second time and appended to the first reading, hence the expected
        // "1", "2", "1", "2": the same before and after the refused commands.
        during.items += Items();
    });
    const LoadedData data = LoadDataFileInBackground(*form, file, 0ms);

    ASSERT_TRUE(during.ran) << "the window handled nothing during the load";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Загрузка: \\d{1,3} %$")).match(during.status).hasMatch())
        << during.status.toStdString();
    EXPECT_TRUE(during.busyCursor);
    EXPECT_EQ(during.commands, std::vector<bool>(before.size(), false));
    EXPECT_EQ(during.items, (QStringList{"1", "2", "1", "2"}));
    EXPECT_EQ(during.shown, shownBefore) << "no dialog or message from a refused command";
    EXPECT_EQ(LineText(), QStringLiteral("7+8")) << "keys typed during the load are kept";

    EXPECT_FALSE(data.cancelled);
    EXPECT_TRUE(data.removedNonNumbers);
    // The line "not a number" is not counted, so item i is the number i and the last one is
    // "2999999".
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

} // namespace
