// Connects the protocol window and clipboard commands.
#include "shell/Bindings.h"
#include "shell/UnCalc.h"

namespace {

const Binding kProtocolBindings[] = {
    {"N114", Event::Click, &TForm1::N114Click},
};

} // namespace

void TForm1::ConnectProtocolHandlers()
{
    ConnectBindings(kProtocolBindings);
}
