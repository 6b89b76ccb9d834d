#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Follows the mouse over the window's controls and reports the hint of the
// control under it (its own, or its nearest parent's) whenever that changes.
class HintTracker : public QObject {
    Q_OBJECT
public:
    HintTracker(QWidget* window, std::function<void(const QString&)> show, QObject* parent = nullptr);

    // The control the mouse is over, as last seen.
    QWidget* Hovered() const { return hovered_; }
    // Shows the hint of the control under the mouse again (after a change).
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Hover(QWidget* control);

    QPointer<QWidget> window_;
    QPointer<QWidget> hovered_;
    std::function<void(const QString&)> show_;
};
