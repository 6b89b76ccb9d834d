#pragma once

#include <string>
#include <string_view>

// What text from outside the line becomes when it reaches it.
//
// The line is one line: each line break (CR LF, CR, LF, vertical tab, form
// feed, NEL, U+2028, U+2029) and each tab becomes one blank, so the line,
// its history entry and its protocol line stay one line each.
std::u16string OneLineText(std::u16string_view text);

// Text from another program (pasted, dropped or middle-clicked into the
// line), made one line as above, and with the characters that plainly mean
// an operator or a blank in the form the engine reads: the minus sign and
// the dashes U+2212 and U+2012..U+2015 become "-", the multiplication signs
// U+00D7 and U+22C5 become "*", the division signs U+00F7 and U+2215 become
// "/", and the Unicode spaces (U+1680, U+2000..U+200A, U+202F, U+205F,
// U+3000) become blanks, which evaluation removes. Calculators and word
// processors write numbers and expressions with these ("−765 432,109" with
// a narrow no-break space as digit grouping); none of them has a
// Windows-1251 code except the two dashes, which mean minus here too.
// Every other character stays as it is: what the engine cannot read, the
// evaluation reports.
std::u16string IncomingText(std::u16string_view text);
