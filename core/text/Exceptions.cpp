/*
 * Punctuates error messages for display; the unsigned comparison ranks Cyrillic endings above '.'.
 */
#include "core/text/Exceptions.h"

std::string ErrorReportText(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
