#include "window/protocol/ProtocolSteps.h"

#include "core/protocol/ClipboardRules.h"
#include "window/protocol/ProtocolTexts.h"
#include "window/shell/UnCalc.h"

#include <QTextDocument>
#include <QTextEdit>

namespace protocol_steps {

bool CheckActive(TForm1& form)
{
    if (form.M1->isVisible())
        return true;
    form.platform().ShowMessage(&form, protocol_texts::Inactive());
    return false;
}

QString RawText(const QTextEdit& protocol)
{
    // toPlainText() would turn no-break spaces into blanks.
    return protocol.document()->toRawText();
}

bool IsBlank(const QTextEdit& protocol)
{
    return protocol::IsBlankText(RawText(protocol).toStdU16String());
}

} // namespace protocol_steps
