#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;

// Shows what the clipboard holds, read-only, and follows every change of it
// while it is shown:
// text in a scrolling box, a picture as a picture, a note when it is empty
// or holds something it cannot show. Reports clicks on it.
class ClipboardView : public QFrame {
    Q_OBJECT
public:
    explicit ClipboardView(QWidget* parent = nullptr);

    // Reads the clipboard again.
    void Refresh();

    QPlainTextEdit* TextBox() const { return text_; }
    QLabel* PictureBox() const { return picture_; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStackedLayout* stack_;
    QPlainTextEdit* text_;
    QLabel* picture_;
};
