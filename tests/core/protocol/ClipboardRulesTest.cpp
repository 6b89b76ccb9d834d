/*
 * Tests the rules that move text between the clipboard, the protocol and the input line. A
 * LineState holds the text and its selection, and the rules return new text or a new state, so the
 * tests need no window. Pasting and copying a protocol fragment both look at how the line ends,
 * but they differ after an operand: a paste is wrapped in brackets, a fragment replaces the line.
 */
#include "core/protocol/ClipboardRules.h"

#include <gtest/gtest.h>

namespace protocol {
namespace {

LineState Line(std::u16string text, std::size_t selStart, std::size_t selLength)
{
    return LineState{std::move(text), selStart, selLength};
}

LineState Caret(std::u16string text)
{
    // The length is read before the text is moved away, since a moved string no longer has a known
    // length.
    const std::size_t end = text.size();
    return Line(std::move(text), end, 0);
}

// Makes text printable in failure messages; anything outside ASCII shows as "?".
std::string Show(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST(ClipboardRules, BlankTextIsEmptyOnceBlanksAreRemoved)
{
    struct Case {
        std::u16string text;
        bool blank;
    };
    const Case cases[] = {
        {u"", true},
        {u"   ", true},
        {u"\n", false},     // a line break is content
        {u"\u2029", false}, // so is a paragraph mark of the rich text
        {u"\u00A0", false}, // and a no-break space
        {u"\t", false},
        {u" x ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBlankText(c.text), c.blank) << Show(c.text);
}

TEST(ClipboardRules, CopyTakesTheSelectionOrTheWholeLine)
{
    EXPECT_EQ(LineCopyText(Caret(u"")), u"");
    EXPECT_EQ(LineCopyText(Caret(u"2+3")), u"2+3");
    EXPECT_EQ(LineCopyText(Line(u"12+34", 3, 2)), u"34");
    EXPECT_EQ(LineCopyText(Line(u"12+34", 1, 0)), u"12+34");
}

TEST(ClipboardRules, PasteAppendsOrWrapsInPlaceOfTheSelection)
{
    struct Case {
        const char* name;
        LineState line;
        std::u16string clipboard;
        std::u16string text;
        std::size_t caret;
        bool toLineEnd;
    };
    // When text is appended, the caret goes to the end of the line. When it is wrapped, the caret
    // stands behind the closing bracket, at the selection start plus the clipboard length plus 2:
    // "5+5" over the first character of "12" gives 0+3+2 = 5.
    const Case cases[] = {
        {"operator at the end: appended unchanged", Caret(u"2*"), u" 3 ", u"2* 3 ", 5, true},
        {"empty line", Caret(u""), u"5+5", u"5+5", 3, true},
        {"blank at the end", Caret(u"2 "), u"4", u"2 4", 3, true},
        {"open bracket, selection ignored", Line(u"2*(", 0, 1), u"7", u"2*(7", 4, true},
        {"operand at the end: wrapped at the caret", Caret(u"2"), u"3", u"2(3)", 4, false},
        {"caret inside the line", Line(u"12", 1, 0), u"3", u"1(3)2", 4, false},
        {"selection replaced by the wrapped text", Line(u"12", 0, 1), u"5+5", u"(5+5)2", 5, false},
        {"whole line selected", Line(u"12", 0, 2), u"x", u"(x)", 3, false},
        {"blanks kept inside the brackets", Caret(u"2)"), u" 3 ", u"2)( 3 )", 7, false},
    };
    for (const Case& c : cases) {
        const LinePaste paste = PasteIntoLine(c.line, c.clipboard);
        EXPECT_EQ(paste.line.text, c.text) << c.name;
        EXPECT_EQ(paste.line.selStart, c.caret) << c.name;
        EXPECT_EQ(paste.line.selLength, 0u) << c.name;
        EXPECT_EQ(paste.toLineEnd, c.toLineEnd) << c.name;
    }
}

TEST(ClipboardRules, ProtocolFragmentIsAppendedOrReplacesTheLine)
{
    struct Case {
        const char* name;
        LineState line;
        std::u16string fragment;
        std::u16string text;
    };
    const Case cases[] = {
        {"line ends in an operator", Caret(u"2+"), u"4", u"2+4"},
        {"empty line", Caret(u""), u"2+2 = 4", u"2+2 = 4"},
        {"line ends in an operand", Caret(u"2"), u"4", u"4"},
        {"selection does not matter", Line(u"123", 0, 1), u"9", u"9"},
        {"line ends in a bracket", Caret(u"(1)"), u"9", u"9"},
    };
    for (const Case& c : cases) {
        // Unlike a paste, this ignores the selection, and the caret ends up behind the last
        // character.
        const LineState line = CopyIntoLine(c.line, c.fragment);
        EXPECT_EQ(line.text, c.text) << c.name;
        EXPECT_EQ(line.selStart, line.text.size()) << c.name;
        EXPECT_EQ(line.selLength, 0u) << c.name;
    }
}

TEST(ClipboardRules, ProtocolFragmentBecomesOneLine)
{
    struct Case {
        std::u16string fragment;
        std::u16string line;
    };
    const Case cases[] = {
        {u"2+2 = 4", u"2+2 = 4"},
        {u"2+2 = 4\u20293", u"2+2 = 4 3"},
        {u"a\u2028b", u"a b"},
        {u"a\r\nb\rc\nd", u"a b c d"},
        {u"\u2029\u2029", u"  "},
        {u"x\uFFFCy", u"xy"},
        {u"\u00A0\t5", u"\u00A0\t5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLine(c.fragment), c.line) << Show(c.fragment);
}

} // namespace
} // namespace protocol
