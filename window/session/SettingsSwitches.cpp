// The precision, the notation boxes and the switches of the settings group:
// each takes effect at once.
#include "window/shell/UnCalc.h"

#include "window/widgets/SpinButton.h"
#include "window/shell/TextCodec.h"

#include "core/text/Exceptions.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

// The upper end of the precision range; the text "32" compared in RSB1TopClick has to match it.
constexpr int kMaxPrecision = 32;

} // namespace

// A caption of "31" becomes "32", and "40" gives 41, which is clamped to 32. A caption that is no
// number reads as 0 and becomes "1". At "32" the caption stays, but the format is still refreshed.
void TForm1::RSB1TopClick()
{
    // The caption stays within 0..32 even if it came from outside that range.
    if (RL2->text() != QStringLiteral("32"))
        RL2->setText(QString::number(std::clamp(RL2->text().toInt() + 1, 0, kMaxPrecision)));
    IsExpFmt();
}

// The mirror of the step up: "40" gives 39, clamped to 32, and a caption that is no number gives
// -1, clamped to 0.
void TForm1::RSB1BottomClick()
{
    if (RL2->text() != QStringLiteral("0"))
        RL2->setText(QString::number(std::clamp(RL2->text().toInt() - 1, 0, kMaxPrecision)));
    IsExpFmt();
}

void TForm1::ChB5Click()
{
    SetHint(ChB5, ChB5->isChecked() ? QStringLiteral("Экспоненциальная нотация включена")
                                    : QStringLiteral("Экспоненциальная нотация выключена"));
    IsExpFmt();
    IsBtnClick();
}

void TForm1::ChB7Click()
{
    // While money presentation is on, precision and exponent keep their
    // values; they only stop taking effect.
    const bool money = ChB7->isChecked();
    SetHint(ChB7, money ? QStringLiteral("Денежное представление ответов включено")
                        : QStringLiteral("Денежное представление ответов выключено"));
    ChB5->setEnabled(!money);
    RSB1->setEnabled(!money);
    IsExpFmt();
    IsBtnClick();
}

void TForm1::RB1Click()
{
    // Checking the button here keeps it in step with SaveSettings even when the handler is called
    // without a click.
    RB1->setChecked(true);
    SaveSettings = true;
    IsBtnClick();
}

void TForm1::RB2Click()
{
    RB2->setChecked(true);
    SaveSettings = false;
    // A file that does not exist is no failure. If removal fails, the exception skips IsBtnClick,
    // but saving is already off and RB2 stays checked.
    if (QFile::exists(IniFileName) && !QFile::remove(IniFileName))
        throw EFileError(ToCp1251(QStringLiteral("Не удалось удалить файл настроек %1").arg(IniFileName)));
    IsBtnClick();
}

void TForm1::RB5Click()
{
    RB5->setChecked(true);
    DegreeMode = true;
    IsBtnClick();
}

void TForm1::RB6Click()
{
    RB6->setChecked(true);
    DegreeMode = false;
    IsBtnClick();
}

void TForm1::ChB1Click() { IsBtnClick(); }
void TForm1::ChB2Click() { IsBtnClick(); }
void TForm1::ChB3Click() { IsBtnClick(); }

void TForm1::ChB4Click()
{
    // The new mode comes from the editor's current one, not from ChB4's state, so each call flips
    // the wrapping.
    M1->setLineWrapMode(M1->lineWrapMode() == QPlainTextEdit::NoWrap ? QPlainTextEdit::WidgetWidth
                                                                     : QPlainTextEdit::NoWrap);
    IsBtnClick();
}

void TForm1::ChB6Click()
{
    SetHint(ChB6, ChB6->isChecked() ? QStringLiteral("Окно центрируется при смене размера")
                                    : QStringLiteral("Окно не центрируется при смене размера"));
    IsBtnClick();
}
