#pragma once

#include <QLabel>

// A one-line label whose text may be longer than the label is wide. Such a
// text is drawn by its start and its end with "…" between them, so that
// neither the sign at its start nor the digits at its end go out of sight;
// the whole text is then the label's tooltip and its hint, which the status
// bar shows while the mouse is over it. text() is always the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
    // The status bar reads the hint from this property (ControlProperties.h).
    Q_PROPERTY(QString hint READ Hint)
public:
    using QLabel::QLabel;

    // The text as the label draws it.
    QString ShownText() const;
    // The whole text when it does not fit, else none (the status bar then
    // shows the hint of the label's parent).
    QString Hint() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};
