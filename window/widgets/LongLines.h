#pragma once

#include <QStringView>
#include <QTextOption>

// Word wrap looks for a place to break along the rest of a line for every row
// it lays out, so a line of hundreds of thousands of characters with no blank
// in it (a long expression, a number pasted from elsewhere) takes minutes to
// lay out. Text boxes that wrap break such lines anywhere instead, which
// costs the same per row however long the line is.

// Lines longer than this wrap anywhere.
inline constexpr qsizetype kLongLine = 10000;

// True when a line of the text (lines end at a line feed, a carriage return
// or a paragraph separator) is longer than kLongLine.
bool HasLongLine(QStringView text);

// The word wrap for a text that holds a long line or not.
inline QTextOption::WrapMode WrapFor(bool longLine)
{
    return longLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}
