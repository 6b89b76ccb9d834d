#pragma once

#include "core/engine/Separators.h"

// The decimal and thousands separators of the user's regional settings, as
// the engine and the result formatter use them. On Windows they are the
// user's settings read with GetLocaleInfoEx when first asked for, and read
// again when the system reports a change of the regional settings
// (WM_SETTINGCHANGE "intl"); elsewhere they are the locale's, which does not
// change while the program runs. Ask on the thread of the window.
Separators UserSeparators();
