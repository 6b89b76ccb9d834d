// Evaluation through the engine as the window does it, and the picture of
// the results.
#include "window/shell/UnCalc.h"

#include "core/engine/Funct.h"
#include "core/format/ResultFormat.h"
#include "window/platform/RegionalSettings.h"
#include "window/shell/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

Separators TForm1::LocaleSeparators() const
{
    return UserSeparators();
}

EvalContext TForm1::EngineContext()
{
    EvalContext context;
    context.degreeMode = DegreeMode;
    context.decimalSeparator = LocaleSeparators().decimal;
    // A bad expression leaves its mark in the protocol before the error is
    // shown: the pending head and "Ошибка".
    context.beforeParserError = [this] {
        if (!ChB3->isChecked())
            return;
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        AppendProtocolLine(ProtocolHead + QStringLiteral("Ошибка"));
        CB1->setFocus(Qt::OtherFocusReason);
    };
    return context;
}

Extended TForm1::EvaluateText(const QString& text)
{
    return Evaluate(ToCp1251(text), EngineContext());
}

Extended TForm1::EvaluateSelection(const QString& text)
{
    // A part of the line evaluated in place has no protocol head of its own
    // (the head left behind belongs to an earlier expression), so a failure
    // leaves no line in the protocol; the error report still shows it.
    EvalContext context = EngineContext();
    context.beforeParserError = nullptr;
    return Evaluate(ToCp1251(text), context);
}

QString TForm1::FormatValue(Extended value) const
{
    return ToQString(FormatResult(value, ResultFormat, LocaleSeparators()));
}

void TForm1::IsExpFmt()
{
    ResultFormat = BuildResultFormat(ChB7->isChecked(), RL2->text().toInt(), ChB5->isChecked());
}
