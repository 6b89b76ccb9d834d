/*
 * Carries text from the lists CB2 and CB3 to a drop target and gives the function list its mouse
 * handling. ListDragData packs the text with the list's name, and DraggedList and DraggedText read
 * them back on the receiving side. FunctionListMouse is an event filter that sorts presses on the
 * list into drag, click and double click; pressed_ and the timer open_ hold its state between
 * events.
 */
#include "window/session/ListDrag.h"

#include "window/shell/UnCalc.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

QMimeData* ListDragData(const QString& listName, const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kListDragFormat), listName.toLatin1());
    return data;
}

QWidget* DraggedList(const TForm1& form, const QDropEvent& event)
{
    // The source may be a child of the list, so its parents are searched too. It is null when the
    // drag comes from another program, and then the name in the data decides.
    for (QObject* source = event.source(); source; source = source->parent()) {
        if (source == form.CB2 || source == form.CB3)
            return static_cast<QWidget*>(source);
    }
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kListDragFormat)))
        return nullptr;
    const QByteArray name = data->data(QString::fromLatin1(kListDragFormat));
    if (name == "CB2")
        return form.CB2;
    if (name == "CB3")
        return form.CB3;
    return nullptr;
}

QString DraggedText(const TForm1& form, const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    if (data && data->hasText())
        return data->text();
    // A null list passes through the cast as null, so an unknown source without text gives an
    // empty string.
    if (auto* list = qobject_cast<QComboBox*>(DraggedList(form, event)))
        return list->currentText();
    return QString();
}

namespace {

// A drop-down list opens as soon as it is pressed, which leaves no press to
// start a drag from and no double click. On its text part the press is held
// back: a move past the drag distance drags, a release opens the list after
// the double-click time, and a double click within it runs the command.
class FunctionListMouse : public QObject {
public:
    // The timer delays the popup by the double-click time, so that a second click can still cancel
    // it. The filter is a child of the list and is destroyed with it.
    FunctionListMouse(QComboBox* list, std::function<void()> doubleClick)
        : QObject(list)
        , list_(list)
        , doubleClick_(std::move(doubleClick))
    {
        open_.setSingleShot(true);
        open_.setInterval(QApplication::doubleClickInterval());
        connect(&open_, &QTimer::timeout, list, [list] { list->showPopup(); });
        list->installEventFilter(this);
    }

protected:
    // Returning true keeps the event from the combo box; false lets it act as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press on the arrow goes through, so there the list opens at once.
            if (mouse->button() != Qt::LeftButton || OnArrow(mouse->position().toPoint()))
                return false;
            // The combo box never sees this press, so the focus is set here.
            list_->setFocus(Qt::MouseFocusReason);
            pressed_ = true;
            pressAt_ = mouse->position().toPoint();
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(mouse->buttons() & Qt::LeftButton))
                return false;
            // The distance is the sum of both axes: with a limit of 10, a move of 6 and 3 is still
            // held back, while 7 and 3 starts a drag.
            if ((mouse->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
                return true;
            // This is cleared before exec, which returns only when the drag has ended, so no later
            // release is taken for a click.
            pressed_ = false;
            // An earlier click may still have the popup pending.
            open_.stop();
            auto* drag = new QDrag(list_);
            drag->setMimeData(ListDragData(list_->objectName(), list_->currentText()));
            drag->exec(Qt::CopyAction);
            drag->deleteLater();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!pressed_)
                return false;
            pressed_ = false;
            open_.start();
            return true;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            // The first click's release has already started the timer; left running, it would open
            // the list on top of the command.
            open_.stop();
            // The release that follows a double click then finds no press and does not start the
            // timer again.
            pressed_ = false;
            doubleClick_();
            return true;
        default:
            return false;
        }
    }

private:
    // Asks the current style where the arrow lies, so the split between text and arrow follows the
    // theme.
    bool OnArrow(const QPoint& point) const
    {
        QStyleOptionComboBox option;
        option.initFrom(list_);
        option.editable = false;
        const QRect arrow = list_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxArrow, list_);
        return arrow.contains(point);
    }

    QComboBox* list_;
    std::function<void()> doubleClick_;
    QTimer open_;
    bool pressed_ = false;
    QPoint pressAt_;
};

} // namespace

void MakeFunctionListDraggable(QComboBox* list, std::function<void()> doubleClick)
{
    // The list owns the filter as its parent, so the pointer need not be kept.
    new FunctionListMouse(list, std::move(doubleClick));
}
