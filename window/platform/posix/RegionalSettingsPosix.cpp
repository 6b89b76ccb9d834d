/*
 * Reads the decimal and thousands separators from Qt's default locale on each call, keeping
 * nothing between calls.
 */
#include "window/platform/RegionalSettings.h"

#include <QLocale>

Separators UserSeparators()
{
    const QLocale locale;
    Separators separators;
    separators.decimal = SeparatorFromUtf8(locale.decimalPoint().toStdString(), '.');
    separators.thousands = SeparatorFromUtf8(locale.groupSeparator().toStdString(), ',');
    return separators;
}
