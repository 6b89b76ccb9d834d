#pragma once

#include <QFrame>

class QLabel;

// The window's status bar: one sunken panel, 250 pixels wide, with its text
// centred. It reports mouse movement and clicks over it.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    QLabel* Panel() const { return panel_; }

signals:
    void mouseMoved();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* panel_;
};
