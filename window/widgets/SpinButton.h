#pragma once

#include <QWidget>

class QToolButton;

// A spin button of two halves that step a value up and down. Pressing a half
// steps at once; holding it repeats, first after 400 ms, then every 100 ms.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* Top() const { return top_; }
    QToolButton* Bottom() const { return bottom_; }

signals:
    void topClicked();
    void bottomClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QToolButton* top_;
    QToolButton* bottom_;
};
