#pragma once

#include <QFrame>
#include <QPixmap>
#include <QStringList>

class QTimer;

// A panel whose lines of raised text scroll upwards over a background
// picture, one pixel per step, and start again from the bottom once the last
// line has left the top.
class ScrollingText : public QFrame {
    Q_OBJECT
public:
    explicit ScrollingText(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    void SetBackground(const QPixmap& picture);
    void Start();
    void Stop();
    bool IsRunning() const;
    // One step of the scroll.
    void Step();

    int Offset() const { return offset_; }
    int LineHeight() const;
    QTimer* Timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    QPixmap background_;
    QTimer* timer_;
    int offset_ = 0; // distance of the first line from the top of the text area
};
