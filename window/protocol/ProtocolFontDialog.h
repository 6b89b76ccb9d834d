#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

// The font dialog of the protocol (FD1): Qt's font chooser (face, style,
// size, underline, strike-out; every font, no size limits) with the colour
// chooser that Qt's dialog lacks: the sixteen standard colours, and the
// fragment's own colour when it is none of them.
class ProtocolFontDialog : public QDialog {
public:
    ProtocolFontDialog(QWidget* parent, const QFont& font, const QColor& colour);

    QFont SelectedFont() const;
    QColor SelectedColour() const;
    // Chooses a font and colour as the user would.
    void Select(const QFont& font, const QColor& colour);

private:
    void SelectColour(const QColor& colour);

    QFontDialog* fonts_;
    QComboBox* colours_;
};
