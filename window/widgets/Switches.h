#pragma once

#include <QCheckBox>
#include <QRadioButton>

// The settings switches. A Qt check box or radio button takes a click only
// over its box and caption; these take it anywhere in the area the layout
// gives them, as the switches of a Windows dialog do ("Сохранять
// параметры" is 153 pixels wide, its caption about 130).
class SwitchCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

class SwitchRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
