/*
 * Gives protocol commands their early exits, judging blankness on the document's raw text.
 */
#include "window/protocol/ProtocolSteps.h"

#include "core/protocol/ClipboardRules.h"
#include "window/protocol/ProtocolTexts.h"
#include "window/shell/UnCalc.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace protocol_steps {

bool CheckActive(TForm1& form)
{
    // isVisible() is also false while a parent of M1 is hidden.
    if (form.M1->isVisible())
        return true;
    form.platform().ShowMessage(&form, protocol_texts::Inactive());
    return false;
}

QString RawText(const QPlainTextEdit& protocol)
{
    // toPlainText() would turn no-break spaces into blanks.
    return protocol.document()->toRawText();
}

// Paragraphs reach IsBlankText separated by U+2029, not by newlines.
bool IsBlank(const QPlainTextEdit& protocol)
{
    return protocol::IsBlankText(RawText(protocol).toStdU16String());
}

} // namespace protocol_steps
