// Connects function insertion, the quick functions and the radix commands.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include "window/session/ListDrag.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Ties controls, by name, to the TForm1 methods their clicks run; ConnectFunctionHandlers passes
// the table to ConnectBindings and then hooks up the function list CB3, which also reacts to
// Enter, dragging and double clicks. Several names may share one handler, so a button and a menu
// entry cannot drift apart: RS18 and N6 both run CB3DblClick, Exp1 and Exp2 both run Exp1Click,
// and RxSpeedButton22 and BIN1 both run RxSpeedButton22Click. The names are plain strings that the
// compiler cannot check against the controls, so renaming a control means changing its row here
// too.
const Binding kFunctionBindings[] = {
    // Function list, its button and menus
    {"RS18", Event::Click, &TForm1::CB3DblClick},
    {"N6", Event::Click, &TForm1::CB3DblClick},
    {"N25", Event::Click, &TForm1::N25Click},
    {"N117", Event::Click, &TForm1::N117Click},
    {"Abs1", Event::Click, &TForm1::Abs1Click},
    {"Exp1", Event::Click, &TForm1::Exp1Click},
    {"Sqr1", Event::Click, &TForm1::Sqr1Click},
    {"Sqrt1", Event::Click, &TForm1::Sqrt1Click},
    {"Fact1", Event::Click, &TForm1::Fact1Click},
    {"Sign1", Event::Click, &TForm1::Sign1Click},
    {"Cos1", Event::Click, &TForm1::Cos1Click},
    {"Sin1", Event::Click, &TForm1::Sin1Click},
    {"Tan1", Event::Click, &TForm1::Tan1Click},
    {"CoTan1", Event::Click, &TForm1::CoTan1Click},
    {"Sec1", Event::Click, &TForm1::Sec1Click},
    {"CoSec1", Event::Click, &TForm1::CoSec1Click},
    {"ACos1", Event::Click, &TForm1::ACos1Click},
    {"ASin1", Event::Click, &TForm1::ASin1Click},
    {"ATan1", Event::Click, &TForm1::ATan1Click},
    {"Ch1", Event::Click, &TForm1::Ch1Click},
    {"Sh1", Event::Click, &TForm1::Sh1Click},
    {"Th1", Event::Click, &TForm1::Th1Click},
    {"Cth1", Event::Click, &TForm1::Cth1Click},
    {"ACh1", Event::Click, &TForm1::ACh1Click},
    {"ASh1", Event::Click, &TForm1::ASh1Click},
    {"ATh1", Event::Click, &TForm1::ATh1Click},
    {"Ln1", Event::Click, &TForm1::Ln1Click},
    {"Log1", Event::Click, &TForm1::Log1Click},
    {"Log21", Event::Click, &TForm1::Log21Click},
    {"Exp2", Event::Click, &TForm1::Exp1Click},
    {"Deg1", Event::Click, &TForm1::Deg1Click},
    {"Rad1", Event::Click, &TForm1::Rad1Click},
    {"Grad1", Event::Click, &TForm1::Grad1Click},
    {"Fahr1", Event::Click, &TForm1::Fahr1Click},
    {"Ceils1", Event::Click, &TForm1::Ceils1Click},
    {"Round1", Event::Click, &TForm1::Round1Click},
    {"Int1", Event::Click, &TForm1::Int1Click},
    {"Trunc1", Event::Click, &TForm1::Trunc1Click},
    {"Frac1", Event::Click, &TForm1::Frac1Click},

    // Quick functions; "LN" runs RS35Click
    {"RS7", Event::Click, &TForm1::RS7Click},
    {"RS10", Event::Click, &TForm1::RS10Click},
    {"RS12", Event::Click, &TForm1::RS12Click},
    {"RS14", Event::Click, &TForm1::RS14Click},
    {"RS6", Event::Click, &TForm1::RS6Click},
    {"RS8", Event::Click, &TForm1::RS8Click},
    {"RS11", Event::Click, &TForm1::RS35Click},
    {"RS13", Event::Click, &TForm1::RS13Click},

    // Radix commands
    {"RxSpeedButton22", Event::Click, &TForm1::RxSpeedButton22Click},
    {"BIN1", Event::Click, &TForm1::RxSpeedButton22Click},
    {"RxSpeedButton23", Event::Click, &TForm1::RxSpeedButton23Click},
    {"OCT1", Event::Click, &TForm1::RxSpeedButton23Click},
    {"RxSpeedButton24", Event::Click, &TForm1::RxSpeedButton24Click},
    {"HEX1", Event::Click, &TForm1::RxSpeedButton24Click},
};

} // namespace

void TForm1::ConnectFunctionHandlers()
{
    // The table covers clicks only; the key and mouse handling of CB3 needs the two separate hooks
    // below.
    ConnectBindings(kFunctionBindings);
    // Enter typed in the function list.
    OnKey(CB3, [this](QKeyEvent& key) {
        // Keys other than Enter are reported as not handled.
        if (!IsEnterKey(key))
            return false;
        // The handler gets Enter as character 13. The lambda holds this local by reference and the
        // return value is read from it afterwards, so the call must have finished when Dispatch
        // returns. The result is true only if the call has set the character to null.
        QChar typed(13);
        Dispatch([this, &typed] { CB3KeyPress(typed); });
        return typed.isNull();
    });
    // A double click on the list runs the same command as RS18 and N6.
    MakeFunctionListDraggable(CB3, [this] { Dispatch([this] { CB3DblClick(); }); });
}
