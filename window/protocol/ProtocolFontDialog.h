#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

class QCheckBox;
class QComboBox;
class QLabel;

// What the font dialog shows and the user chooses: the attributes the
// protocol holds for a character, in the dialog's terms.
struct FontChoice {
    QString family; // as the screen shows it
    bool bold = false;
    bool italic = false;
    double points = 10; // in half-point steps
    bool underline = false;
    bool strikeOut = false;
    QColor colour;
    int charset = 204; // the Windows character set, as the protocol's file names it
};

// The font dialog of the protocol (FD1), as a Windows font dialog: face,
// style, size, strike-out and underline, colour (the sixteen standard ones,
// and the fragment's own when it is none of them), the character set, and a
// sample. It lists every face and sets no size limits. Its styles are the
// four the protocol holds (regular, italic, bold, bold italic), those the
// face has; choosing another face keeps the weight and slant where that
// face has them.
//
// It starts from the attributes of the selection and gives back only what
// the user changed, so OK without a change changes nothing, and a change of
// colour alone leaves each character's face and style as they were.
class ProtocolFontDialog : public QDialog {
public:
    ProtocolFontDialog(QWidget* parent, const FontChoice& start);

    // The attributes the user changed, as a format to merge into the
    // selection; nothing else is set in it.
    QTextCharFormat Changes() const;

    // The font and colour as the dialog shows them.
    QFont SelectedFont() const;
    QColor SelectedColour() const;

    // Chooses as the user would, control by control.
    void Select(const QFont& font, const QColor& colour);

private:
    FontChoice Chosen() const;
    void SelectFamily(const QString& family);
    void FillStyles(bool bold, bool italic);
    void FillScripts(int charset);
    void SelectColour(const QColor& colour);
    void ShowSample();

    FontChoice start_;
    QComboBox* families_;
    QComboBox* styles_;
    QComboBox* sizes_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* colours_;
    QComboBox* scripts_;
    QLabel* sample_;
};
