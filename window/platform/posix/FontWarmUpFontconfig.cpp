#include "window/platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp()
{
    // FcInit makes the configuration every later font request uses; a
    // failure leaves it to be tried again there, as without this.
    reader_ = std::thread([] { FcInit(); });
}
