// Undo in the protocol window: the rich-text field's own undo of its last
// edit. The expression line's undo command hands over to it while the
// protocol has the focus.
#include "window/shell/UnCalc.h"

#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolTexts.h"

#include <QPlainTextEdit>

void TForm1::N114Click()
{
    if (!M1->isVisible()) {
        platform().ShowMessage(this, protocol_texts::Inactive());
        return;
    }
    ProtocolLines->Flush();
    M1->undo();
}
