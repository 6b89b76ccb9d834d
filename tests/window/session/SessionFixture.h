#pragma once

#include "window/session/HistoryList.h"
#include "tests/core/format/MarkedLine.h"
#include "tests/window/shell/WindowTest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

// The main window with helpers that read and write the expression line in
// the marked notation of MarkedLine.h, and read the history, the protocol,
// the beeps and the error reports.
class SessionTest : public WindowTest {
protected:
    using Kind = FakePlatform::Kind;

    // The line takes the focus and the text with its caret or selection.
    void Put(std::string_view marked)
    {
        form->CB1->setFocus(Qt::OtherFocusReason);
        form->SetLine(MarkedLine(marked));
    }
    std::string Shown() const { return Marked(form->Line()); }
    QString Text() const { return form->CB1->lineEdit()->text(); }

    QStringList History() const
    {
        QStringList items;
        for (int i = 0; i < form->CB1->count(); ++i)
            items << form->CB1->itemText(i);
        return items;
    }
    QStringList Protocol() const
    {
        const QString text = form->M1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QChar('\n'));
    }
    int Beeps() const { return platform.Count(Kind::Beep); }
    QStringList Errors() const { return platform.Texts(Kind::Error); }
    QStringList Messages() const { return platform.Texts(Kind::Message); }

    // History, protocol and everything shown are emptied.
    void Reset()
    {
        form->History->Clear();
        form->M1->clear();
        platform.shown.clear();
    }

    // A real mouse click; the tool buttons take no focus.
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Key(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(control, key, modifiers);
    }

    bool LineHasFocus() const { return form->focusWidget() == form->CB1; }
};
