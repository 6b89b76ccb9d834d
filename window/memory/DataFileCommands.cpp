// Statistics data files: load into the memory list, save it, create one
// with the text editor.
#include "window/shell/UnCalc.h"

#include "core/memory/DataFile.h"
#include "window/memory/BackgroundLoad.h"
#include "window/memory/BusyCursor.h"
#include "window/memory/MemoryHints.h"
#include "window/memory/MemoryListModel.h"
#include "window/platform/PlainTextEditor.h"
#include "window/platform/SaveFileQuestion.h"

#include <QComboBox>
#include <QDir>

#include <filesystem>

namespace {

// The chosen file as the messages name it (with the system's separators)
// and as the file functions take it.
QString FileName(const QString& chosen)
{
    return QDir::toNativeSeparators(chosen);
}

std::filesystem::path FilePath(const QString& file)
{
    return std::filesystem::path(file.toStdU16String());
}

} // namespace

void TForm1::RxSpeedButton28Click()
{
    // Pressed again while its load runs, the command offers to stop it.
    if (BackgroundLoadRunning(*this)) {
        OfferToStopBackgroundLoad(*this);
        return;
    }
    if (MemoryItems->Size() > 0 && !platform().AskYesNo(this, QStringLiteral("Список памяти не пуст.\nОчистить?")))
        return;
    const std::optional<QString> file = platform().OpenFileName(this, OD1);
    if (!file) {
        IsMem();
        IsBtnClick();
        return;
    }
    OD1.fileName = *file;
    const QString name = FileName(*file);

    // The whole file is read before the list changes: a file that cannot be
    // read leaves the list, its hint and the buttons as they were. A big
    // file is read with the window answering; a load the user stops, or the
    // program ending meanwhile, leaves the list alone.
    BackgroundLoadResult loaded = LoadDataFileInBackground(*this, FilePath(name), options_.quietLoad);
    if (loaded.stoppedByUser) {
        platform().ShowMessage(this, QStringLiteral("Загрузка файла %1 остановлена. Список памяти не изменен").arg(name));
        IsMem();
        IsBtnClick();
        return;
    }
    if (loaded.data.cancelled)
        return;
    LoadedData& data = loaded.data;
    MemoryItems->Replace(std::move(data.items));
    CB2->setCurrentIndex(MemoryItems->Size() > 0 ? 0 : -1);
    CB2->setEditText(MemoryItems->Size() > 0 ? CB2->itemText(0) : QString());
    SetHint(CB2, LongMemoryHint(MemoryItems->Size()));

    QString message = QStringLiteral("Данные из файла %1 успешно загружены.").arg(name);
    if (data.removedNonNumbers)
        message += QStringLiteral(" В файле находились строки не являющимися числами. "
                                  "Все они удалены из списка памяти");
    if (data.cutAtZeroByte)
        message += QStringLiteral(" Файл содержит нулевой байт: то, что стоит после него, не прочитано");
    platform().ShowMessage(this, message);
    IsMem();
    IsBtnClick();
}

void TForm1::RxSpeedButton29Click()
{
    if (MemoryItems->Size() == 0) {
        platform().ShowMessage(this, QStringLiteral("К сожалению список памяти пуст.\nСохранение невозможно!"));
    } else if (const std::optional<QString> file = AskSaveFileName(platform(), this, SD2)) {
        SD2.fileName = *file;
        const QString name = FileName(*file);
        {
            BusyCursor busy;
            SaveDataFile(FilePath(name), MemoryItems->Items());
        }
        platform().ShowMessage(this, QStringLiteral("Список памяти успешно сохранен в файле %1").arg(name));
    }
    IsBtnClick();
}

void TForm1::RSPB7Click()
{
    showMinimized();
    const QString editor = PlainTextEditor();
    const int result = editor.isEmpty() ? -1 : platform().RunAndWait(editor, {}, ProgramFolder());
    if (result == -1)
        platform().ShowMessage(this, QStringLiteral("Не могу запустить Блокнот"));
    showNormal();
    raise();
    activateWindow();
}
