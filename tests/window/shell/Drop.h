#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <memory>

// What a drag delivers to a control, sent to it as the window system would:
// the drag entering it, then the drop.
class Drop {
public:
    Drop(QWidget* target, QMimeData* data)
        : target_(target)
        , data_(data)
    {
    }
    bool Enter()
    {
        QDragEnterEvent enter(target_->rect().center(), Qt::CopyAction, data_.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target_, &enter);
        return enter.isAccepted();
    }
    void Release()
    {
        QDropEvent drop(QPointF(target_->rect().center()), Qt::CopyAction, data_.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target_, &drop);
    }

private:
    QWidget* target_;
    std::unique_ptr<QMimeData> data_;
};
