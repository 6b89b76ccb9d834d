#pragma once

#include <QString>

#include <optional>

// Text from outside the program (the clipboard, the primary selection, a
// drop) as the line takes it, before anything else is done with it: one
// line, with the operators and spaces of other programs in the engine's
// form (core/format/IncomingText.h). Nothing when there is no text or only
// blanks.
std::optional<QString> IncomingLineText(const std::optional<QString>& text);

// The primary selection of the X desktop (nothing elsewhere).
std::optional<QString> SystemPrimarySelection();
