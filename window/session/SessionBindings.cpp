// Connects the commands of the expression line and of the result format.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include "window/session/HistoryList.h"
#include "window/session/HistoryWalk.h"
#include "window/session/LinePaste.h"
#include "window/session/ListDrag.h"

#include <QComboBox>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <limits>

namespace {

const Binding kSessionBindings[] = {
    {"SB6", Event::Click, &TForm1::SB6Click},
    {"SB1", Event::Click, &TForm1::SB1Click},
    {"SB2", Event::Click, &TForm1::SB2Click},
    {"SB3", Event::Click, &TForm1::SB3Click},
    {"SB4", Event::Click, &TForm1::SB4Click},
    {"SB5", Event::Click, &TForm1::SB5Click},
    {"SB7", Event::Click, &TForm1::SB7Click},
    {"SB8", Event::Click, &TForm1::SB8Click},
    {"SB9", Event::Click, &TForm1::SB9Click},
    {"SB10", Event::Click, &TForm1::SB10Click},
    {"SB11", Event::Click, &TForm1::SB11Click},
    {"SB12", Event::Click, &TForm1::SB12Click},
    {"SB13", Event::Click, &TForm1::SB13Click},
    {"SB14", Event::Click, &TForm1::SB14Click},
    {"SB15", Event::Click, &TForm1::SB15Click},
    {"SB16", Event::Click, &TForm1::SB16Click},
    {"SB17", Event::Click, &TForm1::SB17Click},
    {"RS20", Event::Click, &TForm1::RS20Click},
    {"RS34", Event::Click, &TForm1::RS34Click},
    {"RS16", Event::Click, &TForm1::RS16Click},
    {"RS15", Event::Click, &TForm1::RS15Click},
    {"RxSB9", Event::Click, &TForm1::RxSB9Click},
    {"RxSB7", Event::Click, &TForm1::RxSB7Click},
    {"N128", Event::Click, &TForm1::RxSB7Click},
    {"RxSpeedButton19", Event::Click, &TForm1::RxSpeedButton19Click},
    {"N106", Event::Click, &TForm1::RxSpeedButton19Click},
    {"RxSpeedButton9", Event::Click, &TForm1::RxSpeedButton9Click},
    {"N109", Event::Click, &TForm1::RxSpeedButton9Click},
    {"RSB1", Event::TopClick, &TForm1::RSB1TopClick},
    {"RSB1", Event::BottomClick, &TForm1::RSB1BottomClick},
    {"ChB1", Event::Click, &TForm1::ChB1Click},
    {"ChB2", Event::Click, &TForm1::ChB2Click},
    {"ChB3", Event::Click, &TForm1::ChB3Click},
    {"ChB4", Event::Click, &TForm1::ChB4Click},
    {"ChB5", Event::Click, &TForm1::ChB5Click},
    {"ChB6", Event::Click, &TForm1::ChB6Click},
    {"ChB7", Event::Click, &TForm1::ChB7Click},
    {"RB1", Event::Click, &TForm1::RB1Click},
    {"RB2", Event::Click, &TForm1::RB2Click},
    {"RB5", Event::Click, &TForm1::RB5Click},
    {"RB6", Event::Click, &TForm1::RB6Click},
};

// The character a key press types, as the line's key command sees it:
// Enter 13, Escape 27, the others as typed.
QChar TypedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QChar(0);
    if (IsEnterKey(event))
        return QChar(13);
    if (event.key() == Qt::Key_Escape)
        return QChar(27);
    const QString text = event.text();
    return text.size() == 1 ? text.front() : QChar(0);
}

// Typing and the edit field's own pastes stop at the line's bound: a text
// that would grow past it is not taken.
class LineLengthValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        return static_cast<std::size_t>(input.size()) <= kMaxLineLength ? Acceptable : Invalid;
    }
};

// The events of the expression line that are not clicks: typed keys, the
// history drop-down opening, a choice from the history, and what is dragged
// onto it.
// The drop-down opens at the entry equal to the line's text, else at the
// newest entry, however long the history: the combo box scrolls to its view's
// current row once the list is shown. Only the view's row is set; the combo
// box's own would put that entry into the line.
void MarkLineInDropDown(TForm1& form)
{
    const HistoryList& history = *form.History;
    if (history.Count() == 0)
        return;
    int row = history.FindRow(form.CB1->lineEdit()->text());
    if (row < 0)
        row = history.Count() - 1;
    QAbstractItemView* view = form.CB1->view();
    view->selectionModel()->setCurrentIndex(history.index(row), QItemSelectionModel::ClearAndSelect);
}

void HookExpressionLineEvents(TForm1& form)
{
    QComboBox* line = form.CB1;
    OnKey(line, [&form](QKeyEvent& event) {
        // Every key with which the combo box would step through its items
        // steps the history walk instead (Alt+Down still opens the
        // drop-down).
        if (const int step = HistoryWalk::StepOf(event)) {
            HistoryWalk* walk = form.Walk;
            form.Dispatch([walk, step] { step > 0 ? walk->Older() : walk->Newer(); });
            return true;
        }
        QChar key = TypedCharacter(event);
        if (key.isNull())
            return false;
        form.Dispatch([&form, &key] { form.CB1KeyPress(key); });
        return key.isNull();
    });

    line->setAcceptDrops(true);
    for (QObject* target : {static_cast<QObject*>(line), static_cast<QObject*>(line->lineEdit())}) {
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
            OnEvent(target, type, [&form](QEvent& event) {
                auto& drag = static_cast<QDragMoveEvent&>(event);
                if (form.CB1DragOver(DraggedList(form, drag)))
                    drag.acceptProposedAction();
                else
                    drag.ignore();
                return true;
            });
        }
        OnEvent(target, QEvent::Drop, [&form](QEvent& event) {
            auto& drop = static_cast<QDropEvent&>(event);
            if (!form.CB1DragOver(DraggedList(form, drop))) {
                drop.ignore();
                return true;
            }
            drop.acceptProposedAction();
            const QString text = DraggedText(form, drop);
            form.Dispatch([&form, text] { form.CB1DragDrop(text); });
            return true;
        });
    }

    // A middle-click pastes the primary selection by the program's own
    // paste, never by the edit field's; the press does not move the caret,
    // as the paste goes where the paste command puts it.
    OnEvent(line->lineEdit(), QEvent::MouseButtonPress, [](QEvent& event) {
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    });
    OnEvent(line->lineEdit(), QEvent::MouseButtonDblClick, [](QEvent& event) {
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    });
    OnEvent(line->lineEdit(), QEvent::MouseButtonRelease, [&form](QEvent& event) {
        if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton)
            return false;
        form.Dispatch([&form] { form.PasteSelection(); });
        return true;
    });

    // A stray turn of the wheel over the line would step the combo box to
    // another entry and replace the expression; the wheel does nothing here.
    OnEvent(line, QEvent::Wheel, [](QEvent& event) {
        event.accept();
        return true;
    });

    OnEvent(line->view()->parentWidget(), QEvent::Show, [&form](QEvent&) {
        form.Dispatch([&form] { form.CB1DropDown(); });
        MarkLineInDropDown(form);
        return false;
    });

    // The combo box puts a history entry chosen from its list into the line
    // itself. An entry longer than the line's bound (the history comes back
    // from the settings file as it was written) is put back and handed to
    // the bounded setter, which refuses it with its message. "shown" is the
    // line's last text within the bound.
    QObject::connect(line->lineEdit(), &QLineEdit::textChanged, line,
                     [&form, shown = QString()](const QString& text) mutable {
                         if (static_cast<std::size_t>(text.size()) <= kMaxLineLength) {
                             shown = text;
                             return;
                         }
                         form.CB1->lineEdit()->setText(shown);
                         form.Dispatch([&form, text] { form.SetLineText(text); });
                     });
}

} // namespace

void TForm1::ConnectSessionHandlers()
{
    KeepLineSelection();
    // The edit field's maximum length would cut a longer text short without a
    // word, wherever it comes from. So the field takes any length; typing
    // stops at the line's bound, and the program's writers go through the
    // bounded setter, which refuses a longer text with a message.
    CB1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    CB1->lineEdit()->setValidator(new LineLengthValidator(CB1->lineEdit()));

    // The history can grow to any length: a list model over a vector, a view
    // that does not measure every row, and no size taken from the contents.
    History = new HistoryList(CB1);
    CB1->setModel(History);
    CB1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* view = qobject_cast<QListView*>(CB1->view()))
        view->setUniformItemSizes(true);

    Walk = new HistoryWalk(*this);
    if (!PrimarySelection)
        PrimarySelection = SystemPrimarySelection;
    ConnectBindings(kSessionBindings);
    HookExpressionLineEvents(*this);
}
