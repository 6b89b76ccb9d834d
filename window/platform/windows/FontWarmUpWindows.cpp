#include "window/platform/FontWarmUp.h"

// Windows' fonts come from the system's own font list: nothing to read ahead.
FontWarmUp::FontWarmUp() = default;
