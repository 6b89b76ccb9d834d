#pragma once

#include <QFrame>

#include <QString>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;

// The most of the clipboard's text the view shows (UTF-16 units): laying out
// tens of megabytes would keep the window from answering for long, and
// nobody reads that much in a box of this size.
inline constexpr qsizetype kShownClipboardText = qsizetype{1} << 20;

// The text as the view shows it: whole when it is within the budget,
// otherwise its beginning and a line saying how many characters are not
// shown.
QString ShownClipboardText(const QString& text);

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
