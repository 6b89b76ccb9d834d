#pragma once

#include "window/memory/MemoryListModel.h"
#include "window/shell/TextCodec.h"
#include "tests/window/shell/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <string>
#include <vector>

// The main window with helpers to set the expression line and the memory list
// and to read them back.
class MemoryWindowTest : public WindowTest {
protected:
    // The line's text and selection (caret at selStart when selLength is 0).
    void SetLine(const QString& text, int selStart = -1, int selLength = 0)
    {
        LineState line;
        line.text = text.toStdU16String();
        line.selStart = selStart < 0 ? line.text.size() : static_cast<std::size_t>(selStart);
        line.selLength = static_cast<std::size_t>(selLength);
        form->SetLine(line);
    }
    QString LineText() const { return form->CB1->lineEdit()->text(); }

    // Puts items into the memory list as a loaded file would and refreshes
    // the controls.
    void SetItems(const QStringList& items)
    {
        std::vector<std::string> texts;
        for (const QString& item : items)
            texts.push_back(ToCp1251(item));
        form->MemoryItems->Replace(std::move(texts));
        form->CB2->setCurrentIndex(items.isEmpty() ? -1 : 0);
        form->IsMem();
    }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < form->CB2->count(); ++i)
            items << form->CB2->itemText(i);
        return items;
    }
    QString MemoryText() const { return form->CB2->currentText(); }
    QString MemoryHint() const { return form->CB2->property("hint").toString(); }

    // Enabled states: CB2, M->X, LMC, MC.
    std::vector<bool> MemoryControls() const
    {
        return {form->CB2->isEnabled(), form->RxSpeedButton33->isEnabled(), form->RxSpeedButton17->isEnabled(),
                form->RxSpeedButton1->isEnabled()};
    }

    QStringList ProtocolLines() const
    {
        const QString text = form->M1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QChar(u'\n'));
    }

    // Caret at the end of the focused line, nothing selected.
    void ExpectLineFocusedAtEnd() const
    {
        EXPECT_TRUE(form->CB1->hasFocus());
        EXPECT_FALSE(form->CB1->lineEdit()->hasSelectedText());
        EXPECT_EQ(form->CB1->lineEdit()->cursorPosition(), LineText().size());
    }
};
