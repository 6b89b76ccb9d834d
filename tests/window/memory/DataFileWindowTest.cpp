/*
 * Drives loading and saving of the memory list through the main window, with real files in a
 * temporary folder and scripted answers to the dialogs. A test queues its answers in platform
 * first, then clicks the button or triggers the menu action, and afterwards compares the recorded
 * questions, messages and errors with the list, the controls and the bytes on disk. Since
 * platform.shown accumulates, it is cleared between the steps of a test that count or compare the
 * same kind of entry again.
 */
#include "tests/window/memory/MemoryWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <optional>

namespace {

using Kind = FakePlatform::Kind;

// Both notes begin with a space because they are appended directly to the sentence that reports a
// successful load.
const char* const kRemovedNote =
    " В файле находились строки не являющимися числами. Все они удалены из списка памяти";
const char* const kZeroByteNote = " Файл содержит нулевой байт: то, что стоит после него, не прочитано";

// A path as the messages show it: as the system writes paths.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

class DataFileWindowTest : public MemoryWindowTest {
protected:
    // WriteOnly truncates, so writing the same name again replaces the old content. The buffered
    // bytes are flushed when the local QFile is destroyed on return, so the caller gets the path
    // of a complete file.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; a file that
    // fails to open marks the test failed and yields no bytes.
    QByteArray Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The notes are independent and their order is fixed: removed lines first, then the zero byte.
    // A file such as "x\r\n8\0" earns both.
    QString Loaded(const QString& path, bool removed, bool cut = false)
    {
        return QStringLiteral("Данные из файла %1 успешно загружены.").arg(Shown(path)) + (removed ? QString::fromUtf8(kRemovedNote) : QString()) + (cut ? QString::fromUtf8(kZeroByteNote) : QString());
    }

    QTemporaryDir dir;
};

TEST_F(DataFileWindowTest, LoadKeepsTheNumberLines)
{
    // The cases with a zero byte give the length explicitly, as a QByteArray built from a plain
    // literal would stop at that byte. In the 10-byte case 4 and 5 are kept and 6 is never
    // reached, yet removed stays false: unread lines are not counted as removed ones. In the
    // 6-byte case x is dropped and 8 remains.
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList items;
        bool removed;
        bool cut = false; // a zero byte ended the reading
    } cases[] = {
        {"mixed", "1\r\n2,5\r\nabc\r\n\r\n$1F\r\n", {"1", "2,5", "$1F"}, true},
        {"no ending on the last line", "1\r\n2", {"1", "2"}, false},
        {"line feeds", "1\n2\n3\n", {"1", "2", "3"}, false},
        {"carriage returns", "1\r2\r3", {"1", "2", "3"}, false},
        {"up to a zero byte", QByteArray("4\r\n5\0\r\n6\r\n", 10), {"4", "5"}, false, true},
        {"a zero byte after a line that is no number", QByteArray("x\r\n8\0", 6), {"8"}, true, true},
        {"Windows-1251 text", "\xC0\xC1\r\n7\r\n", {"7"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties what the previous case loaded; no yes/no answer is queued, as no question is
        // expected.
        SetItems({});
        platform.shown.clear();
        const QString path = Write("data.txt", c.bytes);
        platform.fileAnswers = {path};
        form->RxSpeedButton28->click();
        EXPECT_EQ(platform.Count(Kind::Question), 0) << "an empty list is replaced without asking";
        EXPECT_EQ(Items(), c.items);
        EXPECT_EQ(form->CB2->currentIndex(), 0);
        EXPECT_EQ(MemoryText(), c.items.first());
        EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти ( элементов: %1 )").arg(c.items.size()));
        EXPECT_EQ(platform.Texts(Kind::Message), QStringList{Loaded(path, c.removed, c.cut)});
        EXPECT_EQ(form->OD1.fileName, path);
        // The last control needs more than one item, so the cases that leave a single number, 8 or
        // 7, expect it disabled.
        EXPECT_EQ(MemoryControls(), (std::vector<bool>{true, true, true, c.items.size() > 1}));
        ExpectLineFocusedAtEnd();
    }
}

TEST_F(DataFileWindowTest, AnEmptyFileLoadsAnEmptyList)
{
    // A list with items makes the load ask before replacing them, unlike the empty list above.
    SetItems({"1", "2"});
    const QString path = Write("empty.txt", "");
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {path};
    form->N130->trigger();
    EXPECT_EQ(platform.Texts(Kind::Question), QStringList{"Список памяти не пуст.\nОчистить?"});
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(MemoryText(), "");
    EXPECT_EQ(platform.Texts(Kind::Message), QStringList{Loaded(path, false)});
    EXPECT_EQ(MemoryControls(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(DataFileWindowTest, NoAndCancelKeepTheList)
{
    SetItems({"1", "2"});
    // No ends the load before the file dialog is opened.
    platform.yesNoAnswers = {false};
    form->RxSpeedButton28->click();
    EXPECT_EQ(platform.Count(Kind::Question), 1);
    EXPECT_EQ(platform.Count(Kind::OpenFile), 0);
    EXPECT_EQ(Items(), (QStringList{"1", "2"}));

    // Yes alone must not clear the list: the dialog is then cancelled, and both items have to
    // survive.
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {std::nullopt};
    form->RxSpeedButton28->click();
    EXPECT_EQ(platform.Texts(Kind::OpenFile), QStringList{"Загрузить статистические данные"});
    EXPECT_EQ(Items(), (QStringList{"1", "2"}));
    EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty());
    ExpectLineFocusedAtEnd();
}

TEST_F(DataFileWindowTest, AFileThatCannotBeReadKeepsListHintAndButtons)
{
    SetItems({"1"});
    // A marker text: a successful load rewrites the hint with the item count, so finding "before"
    // afterwards shows that the failed load did not refresh it.
    form->SetHint(form->CB2, "before");
    const std::vector<bool> controls = MemoryControls();
    const QString missing = dir.filePath("missing.txt");
    const QString folder = dir.filePath("folder.txt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {missing, QStringLiteral("Cannot open file %1.").arg(Shown(missing))},
        {folder, QStringLiteral("Не могу прочитать %1: это не обычный файл, а папка, устройство или канал.").arg(Shown(folder))},
    };
    for (const auto& c : cases) {
        platform.shown.clear();
        // The list still holds "1" in each pass, so the question comes before the file is tried.
        platform.yesNoAnswers = {true};
        platform.fileAnswers = {c.file};
        form->RxSpeedButton28->click();
        EXPECT_EQ(platform.Texts(Kind::Error), QStringList{c.error});
        EXPECT_EQ(Items(), QStringList{"1"});
        EXPECT_EQ(MemoryText(), "1");
        EXPECT_EQ(MemoryHint(), "before");
        EXPECT_EQ(MemoryControls(), controls);
    }
}

TEST_F(DataFileWindowTest, SaveWritesEachItemWithCrLf)
{
    // The third item starts with a no-break space, U+00A0, which must be saved as the single
    // Windows-1251 byte A0.
    SetItems({"3.5", "$1F", "\u00a01 000"});
    const QString path = dir.filePath("saved.txt");
    platform.fileAnswers = {path};
    form->N131->trigger();
    EXPECT_EQ(platform.Texts(Kind::SaveFile), QStringList{"Сохранение списка памяти"});
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows and
    // would swallow the 1.
    EXPECT_EQ(Read(path), QByteArray("3.5\r\n$1F\r\n\xA0"
                                     "1 000\r\n"));
    EXPECT_EQ(platform.Texts(Kind::Message),
              QStringList{QStringLiteral("Список памяти успешно сохранен в файле %1").arg(Shown(path))});
    EXPECT_EQ(form->SD2.fileName, path);
    EXPECT_EQ(Items().size(), 3);
    ExpectLineFocusedAtEnd();

    // Loaded back, the list is the same.
    platform.shown.clear();
    // Saving leaves the list filled, so loading it back asks first.
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {path};
    form->RxSpeedButton28->click();
    EXPECT_EQ(Items(), (QStringList{"3.5", "$1F", "\u00a01 000"}));
}

TEST_F(DataFileWindowTest, SaveOfAnEmptyListOrCancelledWritesNothing)
{
    SetItems({});
    form->RxSpeedButton29->click();
    EXPECT_EQ(platform.Texts(Kind::Message), QStringList{"К сожалению список памяти пуст.\nСохранение невозможно!"});
    EXPECT_EQ(platform.Count(Kind::SaveFile), 0);
    ExpectLineFocusedAtEnd();

    // No file answer is queued for this save; the dialog appears once and counts as cancelled,
    // leaving the folder without files.
    SetItems({"1"});
    platform.shown.clear();
    form->RxSpeedButton29->click();
    EXPECT_EQ(platform.Count(Kind::SaveFile), 1);
    EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Saving over a file asks first; No goes back to the dialog, in the file's
// folder and with its name.
TEST_F(DataFileWindowTest, SavingOverAnExistingFileAsksFirst)
{
    const QString important = Write("important.txt", "9\r\n");
    const QString fresh = dir.filePath("fresh.txt");
    const QString question =
        QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(important));
    SetItems({"1"});
    // The files answer the successive save dialogs and the answers the replace questions. With
    // important then fresh and a single No, the first dialog leads to the question and the second
    // to a save without one.
    struct Case {
        const char* what;
        std::deque<std::optional<QString>> files;
        std::deque<bool> answers;
        int dialogs;
        QString saved; // empty: nothing saved
    };
    const Case cases[] = {
        {"No, then cancelled", {important, std::nullopt}, {false}, 2, QString()},
        {"No, then another name", {important, fresh}, {false}, 2, fresh},
        {"Yes", {important}, {true}, 1, important},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same disk state: important.txt holds 9 again and fresh.txt,
        // which the second case creates, is gone.
        Write("important.txt", "9\r\n");
        QFile::remove(fresh);
        platform.shown.clear();
        // Cleared as well, so that index 1 below is the second dialog of this case.
        platform.fileDialogs.clear();
        platform.fileAnswers = c.files;
        platform.yesNoAnswers = c.answers;
        form->N131->trigger();
        EXPECT_EQ(platform.Texts(Kind::Question), QStringList{question});
        // ASSERT, since the second entry of fileDialogs is read next and must exist.
        ASSERT_EQ(platform.Count(Kind::SaveFile), c.dialogs);
        if (c.dialogs == 2) {
            EXPECT_EQ(platform.fileDialogs[1].folder, dir.path());
            EXPECT_EQ(platform.fileDialogs[1].fileName, QStringLiteral("important.txt"));
        }
        // The old 9 may give way to the list's 1 only in the case answered Yes.
        EXPECT_EQ(Read(important), c.saved == important ? QByteArray("1\r\n") : QByteArray("9\r\n"));
        EXPECT_EQ(QFileInfo::exists(fresh), c.saved == fresh);
        EXPECT_EQ(platform.Texts(Kind::Message),
                  c.saved.isEmpty() ? QStringList()
                                    : QStringList{QStringLiteral("Список памяти успешно сохранен в файле %1")
                                                      .arg(QDir::toNativeSeparators(c.saved))});
    }

    // A new name is saved without a question.
    platform.shown.clear();
    // fresh.txt does not exist here: the last case removed it at its start and saved to
    // important.txt.
    platform.fileAnswers = {fresh};
    form->N131->trigger();
    EXPECT_EQ(platform.Count(Kind::Question), 0);
    EXPECT_EQ(Read(fresh), QByteArray("1\r\n"));
}

TEST_F(DataFileWindowTest, AFailedSaveLeavesTheOldFile)
{
    const QString path = Write("old.txt", "9\r\n");
    SetItems({"1"});
    // A directory of the target's name beside... the target itself is a
    // directory: it cannot be written.
    const QString directory = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkdir(directory));
    platform.fileAnswers = {directory};
    form->RxSpeedButton29->click();
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Cannot create file %1.").arg(Shown(directory))});
    EXPECT_EQ(Read(path), QByteArray("9\r\n"));
    // QDir::Files leaves out the target folder itself, so a leftover file would show up beside
    // old.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.txt"}) << "no temporary file left";
}

} // namespace
