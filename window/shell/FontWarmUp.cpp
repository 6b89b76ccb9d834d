#include "window/shell/FontWarmUp.h"

#if defined(QUILLAR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp()
{
#if defined(QUILLAR_HAVE_FONTCONFIG)
    // FcInit makes the configuration every later font request uses; a
    // failure leaves it to be tried again there, as without this.
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    Wait();
}

void FontWarmUp::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
