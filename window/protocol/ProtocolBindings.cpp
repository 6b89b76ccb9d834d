// Connects the protocol window and clipboard commands.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include "window/protocol/ProtocolLineWriter.h"
#include "window/protocol/ProtocolLongLines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

const Binding kProtocolBindings[] = {
    // View area
    {"RB3", Event::Click, &TForm1::RB3Click},
    {"RB4", Event::Click, &TForm1::RB4Click},
    // Protocol window
    {"RxSpeedButton2", Event::Click, &TForm1::RxSpeedButton2Click},
    {"N134", Event::Click, &TForm1::RxSpeedButton2Click},
    {"RSPB8", Event::Click, &TForm1::RSPB8Click},
    {"N133", Event::Click, &TForm1::RSPB8Click},
    {"RxSpeedButton3", Event::Click, &TForm1::RxSpeedButton3Click},
    {"RxSpeedButton4", Event::Click, &TForm1::RxSpeedButton4Click},
    {"N26", Event::Click, &TForm1::RxSpeedButton4Click},
    {"RxSpeedButton5", Event::Click, &TForm1::RxSpeedButton5Click},
    {"N108", Event::Click, &TForm1::RxSpeedButton5Click},
    {"N114", Event::Click, &TForm1::N114Click},
    {"N110", Event::Click, &TForm1::N110Click},
    {"N27", Event::Click, &TForm1::N27Click},
    // Clipboard exchange
    {"RxSpeedButton30", Event::Click, &TForm1::RxSpeedButton30Click},
    {"N1", Event::Click, &TForm1::RxSpeedButton30Click},
    {"RxSpeedButton31", Event::Click, &TForm1::RxSpeedButton31Click},
    {"N2", Event::Click, &TForm1::RxSpeedButton31Click},
    {"CV1", Event::Click, &TForm1::RxSpeedButton31Click},
    {"N29", Event::Click, &TForm1::N29Click},
};

} // namespace

void TForm1::ConnectProtocolHandlers()
{
    ProtocolLines = new ProtocolLineWriter(M1);
    KeepLongLinesQuick(*M1);
    ConnectBindings(kProtocolBindings);
    // A double click on the expression line copies it. The click before it
    // has already put the caret under the mouse, so the whole line is
    // copied; the edit field's own word selection is not wanted here.
    OnDoubleClick(CB1->lineEdit(), [this](QMouseEvent&) {
        Dispatch([this] { RxSpeedButton30Click(); });
        return true;
    });
}
