// The memory list CB2: copy to memory, insert from memory, remove one
// number, clear the list, copy the memory text, and the enabled states.
#include "window/shell/UnCalc.h"

#include "window/memory/MemoryHints.h"
#include "window/memory/MemoryListModel.h"
#include "core/memory/MemoryRules.h"
#include "window/shell/TextCodec.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Makes the last item the selected one and its text the memory text.
void SelectLastItem(QComboBox* list)
{
    const int last = list->count() - 1;
    list->setCurrentIndex(last);
    list->setEditText(last >= 0 ? list->itemText(last) : QString());
}

} // namespace

void TForm1::RxSpeedButton32Click()
{
    const CopyToMemory copy = CopyLineToMemory(Line());
    if (!copy.isNumber) {
        const QString candidate = Utf16ToQString(copy.candidate);
        platform().ShowMessage(this, copy.fromSelection
                                         ? QStringLiteral("Копируемый выделенный текст %1 не является числом").arg(candidate)
                                         : QStringLiteral("Копируемая строка %1 не является числом").arg(candidate));
        return;
    }
    SetLine(copy.line);
    MemoryItems->Append(LineTextToCp1251(copy.item));
    Beep();
    SelectLastItem(CB2);
    SetHint(CB2, LongMemoryHint(MemoryItems->Size()));
    IsMem();
    IsBtnClick();
}

void TForm1::RxSpeedButton33Click()
{
    const LineState line = Line();
    UndoText = Utf16ToQString(line.text);
    const std::optional<InsertFromMemory> insert =
        InsertMemoryText(line, CB2->currentText().toStdU16String());
    if (insert) {
        // The line takes the focus first, so that its caret ends where the
        // insertion leaves it.
        CB1->setFocus(Qt::OtherFocusReason);
        SetLine(insert->line);
        if (insert->appended)
            IsBtnClick();
        Beep();
    } else {
        platform().ShowMessage(this, QStringLiteral("Число из списка памяти не выбрано"));
        IsBtnClick();
    }
}

void TForm1::RxSpeedButton1Click()
{
    if (MemoryItems->Size() < 2) {
        MemoryItems->Clear();
        CB2->setEditText(QString());
        IsMem();
        IsBtnClick();
    } else {
        if (const int selected = CB2->currentIndex(); selected >= 0)
            MemoryItems->RemoveAt(selected);
        SelectLastItem(CB2);
    }
    SetHint(CB2, ShortMemoryHint(MemoryItems->Size()));
}

void TForm1::RxSpeedButton17Click()
{
    Beep();
    MemoryItems->Clear();
    CB2->setEditText(QString());
    RxSpeedButton1->setEnabled(false);
    SetHint(CB2, ShortMemoryHint(MemoryItems->Size()));
    IsMem();
    CB1->setFocus(Qt::OtherFocusReason);
    IsBtnClick();
}

void TForm1::N104Click()
{
    if (!CB2->isEnabled())
        return;
    Beep();
    QGuiApplication::clipboard()->setText(CB2->currentText());
}

void TForm1::CB2KeyPress(QChar& key)
{
    if (key == QChar(u'\r')) {
        RxSpeedButton33Click();
        return;
    }
    // Typing never adds to the memory text: the key deletes instead.
    key = QChar(u'\b');
    CB1->setFocus(Qt::OtherFocusReason);
}

void TForm1::IsMem()
{
    const MemoryControlStates states =
        MemoryStates(MemoryItems->Size(), RxSpeedButton1->isEnabled(), static_cast<std::size_t>(CB1->count()));
    if (states.clearMemoryText)
        CB2->setEditText(QString());
    CB2->setEnabled(states.list);
    RxSpeedButton33->setEnabled(states.insert);
    RxSpeedButton17->setEnabled(states.clearList);
    RxSpeedButton1->setEnabled(states.remove);
    RxSpeedButton19->setEnabled(states.clearHistory);
}
