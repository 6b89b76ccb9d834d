// Connects the memory list, statistics, data-file and reference-list
// commands, and the events of the memory list CB2 that are more than a click:
// keys typed into it, a double click on its edit field and dragging its
// number onto the line.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include "core/memory/ReferenceTables.h"
#include "window/memory/MemoryCommandControls.h"
#include "window/memory/MemoryDrag.h"
#include "window/memory/MemoryListModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

namespace {

const Binding kMemoryBindings[] = {
    // Memory list
    {"RxSpeedButton32", Event::Click, &TForm1::RxSpeedButton32Click},
    {"N4", Event::Click, &TForm1::RxSpeedButton32Click},
    {"N16", Event::Click, &TForm1::RxSpeedButton32Click},
    {"RxSpeedButton33", Event::Click, &TForm1::RxSpeedButton33Click},
    {"N5", Event::Click, &TForm1::RxSpeedButton33Click},
    {"N20", Event::Click, &TForm1::RxSpeedButton33Click},
    {"RxSpeedButton1", Event::Click, &TForm1::RxSpeedButton1Click},
    {"N17", Event::Click, &TForm1::RxSpeedButton1Click},
    {"RxSpeedButton17", Event::Click, &TForm1::RxSpeedButton17Click},
    {"N19", Event::Click, &TForm1::RxSpeedButton17Click},
    {"N104", Event::Click, &TForm1::N104Click},

    // Statistics
    {"RxSpeedButton6", Event::Click, &TForm1::RxSpeedButton6Click},
    {"N105", Event::Click, &TForm1::N105Click},
    {"N88", Event::Click, &TForm1::RxSpeedButton27Click},
    {"N89", Event::Click, &TForm1::N89Click},
    {"N87", Event::Click, &TForm1::RxSpeedButton26Click},
    {"N95", Event::Click, &TForm1::N95Click},
    {"N96", Event::Click, &TForm1::N96Click},
    {"N411", Event::Click, &TForm1::N411Click},
    {"Dx1", Event::Click, &TForm1::Dx1Click},
    {"N91", Event::Click, &TForm1::N91Click},
    {"N92", Event::Click, &TForm1::N92Click},
    {"N111", Event::Click, &TForm1::N111Click},
    {"N112", Event::Click, &TForm1::N112Click},
    {"N113", Event::Click, &TForm1::N113Click},
    {"N99", Event::Click, &TForm1::N99Click},
    {"E3", Event::Click, &TForm1::E3Click},
    {"N135", Event::Click, &TForm1::N135Click},
    {"N136", Event::Click, &TForm1::N136Click},
    {"N137", Event::Click, &TForm1::N137Click},
    {"N138", Event::Click, &TForm1::N138Click},
    {"N139", Event::Click, &TForm1::N139Click},

    // Data files
    {"RxSpeedButton28", Event::Click, &TForm1::RxSpeedButton28Click},
    {"N130", Event::Click, &TForm1::RxSpeedButton28Click},
    {"RxSpeedButton29", Event::Click, &TForm1::RxSpeedButton29Click},
    {"N131", Event::Click, &TForm1::RxSpeedButton29Click},
    {"RSPB7", Event::Click, &TForm1::RSPB7Click},
    {"N132", Event::Click, &TForm1::RSPB7Click},
};

// The reference lists only insert into the expression line; they never touch
// the memory list. "1EX" runs RS11Click.
const Binding kReferenceBindings[] = {
    {"RS21", Event::Click, &TForm1::RS21Click},
    {"N100", Event::Click, &TForm1::RS21Click},
    {"RxSpeedButton25", Event::Click, &TForm1::RxSpeedButton25Click},
    {"N102", Event::Click, &TForm1::N102Click},
    {"RS35", Event::Click, &TForm1::RS11Click},
    {"N101", Event::Click, &TForm1::N101Click},
};

// A key that the list's edit field would take as a typed character. Tab
// moves the focus and Delete is an editing key, not characters.
bool IsTypedCharacter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Delete)
        return false;
    return !key.text().isEmpty();
}

// The list's edit field: a double click inserts the memory number into the
// line; pressing the mouse and moving it drags the number, as the whole list
// drags on its own (the field selects no text with the mouse). The memory
// text is only ever what X->M stored or a list item: the field takes no
// middle-click paste and no dropped text.
class MemoryMouseFilter : public QObject {
public:
    explicit MemoryMouseFilter(TForm1& form)
        : QObject(form.CB2)
        , form_(form)
    {
        form.CB2->lineEdit()->installEventFilter(this);
        form.CB2->lineEdit()->setAcceptDrops(false);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        case QEvent::MouseButtonDblClick: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button != Qt::LeftButton)
                return button == Qt::MiddleButton;
            pressed_ = false;
            form_.Dispatch([this] { form_.RxSpeedButton33Click(); });
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton)
                return true;
            pressed_ = mouse->button() == Qt::LeftButton;
            pressPoint_ = mouse->position().toPoint();
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                return true;
            pressed_ = false;
            return false;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(mouse->buttons() & Qt::LeftButton))
                return false;
            if ((mouse->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
                pressed_ = false;
                form_.Dispatch([this] { StartMemoryDrag(form_.CB2); });
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    TForm1& form_;
    bool pressed_ = false;
    QPoint pressPoint_;
};

} // namespace

QList<QPointer<QObject>> MemoryCommandControls(TForm1& form)
{
    QList<QPointer<QObject>> controls;
    auto add = [&](const char* name) {
        QObject* control = form.NamedObject(QString::fromLatin1(name));
        if (qobject_cast<QAction*>(control) || (control && control->isWidgetType()))
            controls << control;
    };
    for (const Binding& binding : kMemoryBindings)
        add(binding.control);
    // Clear-all empties the memory list too.
    for (const char* name : {"CB2", "RxSpeedButton9", "N109"})
        add(name);
    return controls;
}

void TForm1::ConnectMemoryHandlers()
{
    MemoryItems = new MemoryListModel(CB2);
    CB2->setModel(MemoryItems);
    // Rows of one height: the drop-down lays out a million items by
    // arithmetic instead of asking each row its size.
    if (auto* view = qobject_cast<QListView*>(CB2->view()))
        view->setUniformItemSizes(true);
    // The combo box measures every item for its size hint under the other
    // policies; its size is fixed by the layout anyway.
    CB2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    ConnectBindings(kMemoryBindings);
    ConnectBindings(kReferenceBindings);
    // Keys typed into the list. The combo box holds the focus and passes
    // keys on to its edit field itself, so the hook sits on the combo box;
    // menu keys have been taken by the key router before.
    OnKey(CB2, [this](QKeyEvent& key) {
        QChar typed;
        if (IsEnterKey(key))
            typed = QChar(u'\r');
        else if (IsTypedCharacter(key))
            typed = key.text().front();
        else
            return false;
        Dispatch([this, typed]() mutable {
            CB2KeyPress(typed);
            if (typed == QChar(u'\b'))
                CB2->lineEdit()->backspace();
        });
        return true;
    });
    new MemoryMouseFilter(*this);
}

void TForm1::ConnectReferenceItems()
{
    // Every item of the three reference lists inserts its table's value by
    // its selector; the tables name the items.
    const struct {
        const ReferenceTable& table;
        void (TForm1::*routine)(char);
    } lists[] = {
        {PhysicalConstants(), &TForm1::InsertConstant},
        {UnitFactors(), &TForm1::InsertRod},
        {DecimalPrefixes(), &TForm1::InsertMega},
    };
    for (const auto& list : lists) {
        for (const ReferenceEntry& entry : list.table.entries) {
            QAction* item = Named<QAction>(QString::fromLatin1(entry.item.c_str()));
            if (!item) {
                NoteUnresolved(QStringLiteral("reference item %1: no menu item of that name")
                                   .arg(QString::fromLatin1(entry.item.c_str())));
                continue;
            }
            const char selector = entry.selector;
            const auto routine = list.routine;
            connect(item, &QAction::triggered, this,
                    [this, routine, selector] { Dispatch([this, routine, selector] { (this->*routine)(selector); }); });
        }
    }
}
