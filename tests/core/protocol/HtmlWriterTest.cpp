/*
 * Checks the HTML that WriteHtml makes from a Document by comparing text, without parsing it as
 * HTML. One test builds a line of differently formatted runs and compares the complete style and
 * text of their spans. The other looks for fragments that show how lines, blanks and markup
 * characters come out. Two small scanners, Spans and Count, serve these tests and rely on the
 * exact spelling of the tags.
 */
#include "ProtocolTestSupport.h"

#include "core/protocol/HtmlWriter.h"

#include <gtest/gtest.h>

#include <string_view>

namespace protocol::test {
namespace {

// The spans of the HTML as "style|text".
std::vector<std::string> Spans(const std::string& html)
{
    constexpr std::string_view kOpen = "<span style=\"";
    std::vector<std::string> spans;
    for (std::size_t at = html.find(kOpen); at != std::string::npos; at = html.find(kOpen, at)) {
        at += kOpen.size();
        const std::size_t styleEnd = html.find("\">", at);
        const std::size_t textEnd = html.find("</span>", styleEnd);
        // Checked before any substr: a span cut short ends the scan and leaves the list shorter,
        // so the comparison fails instead of substr throwing.
        if (styleEnd == std::string::npos || textEnd == std::string::npos)
            break;
        spans.push_back(html.substr(at, styleEnd - at) + "|" + html.substr(styleEnd + 2, textEnd - styleEnd - 2));
        at = textEnd;
    }
    return spans;
}

// Counts matches that do not overlap. The text sought must not be empty, or the search would never
// move on.
std::size_t Count(const std::string& text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// A program reading the HTML takes nothing from defaults of its own: each
// run states every attribute, the protocol's own look included.
TEST(HtmlWriter, EveryRunStatesEveryAttribute)
{
    // An odd number of half points shows that the half survives: 29 becomes 14.5pt.
    CharFormat serif = Format("DejaVu Serif", 29, Rgb{255, 0, 0});
    serif.italic = true;
    serif.underline = true;
    serif.strikeOut = true;
    CharFormat underlined = DefaultCharFormat();
    underlined.underline = true;
    // The face needs escaping twice: a backslash before the apostrophe for the quoted CSS name,
    // then entities for the double quotes, & and < for the attribute around it.
    CharFormat struck = Format("O'Neil \"Sans\" & <Co>", 24, Rgb{1, 2, 3});
    struck.strikeOut = true;
    Document document;
    Line& line = document.lines.emplace_back();
    line.Append("2+2 = 4 ", DefaultCharFormat());
    line.Append("курсив", serif);
    line.Append("u", underlined);
    line.Append("s", struck);

    EXPECT_EQ(Spans(WriteHtml(document)),
              (std::vector<std::string>{
                  "font-family:'System';font-size:10pt;font-weight:700;font-style:normal;text-decoration:none;"
                  "color:#000080|2+2 = 4 ",
                  "font-family:'DejaVu Serif';font-size:14.5pt;font-weight:400;font-style:italic;"
                  "text-decoration:underline line-through;color:#ff0000|курсив",
                  "font-family:'System';font-size:10pt;font-weight:700;font-style:normal;text-decoration:underline;"
                  "color:#000080|u",
                  "font-family:'O\\'Neil &quot;Sans&quot; &amp; &lt;Co>';font-size:12pt;font-weight:400;"
                  "font-style:normal;text-decoration:line-through;color:#010203|s",
              }));
}

TEST(HtmlWriter, LinesAreParagraphsWithTheirBlanksAndMarkupEscaped)
{
    const Document document = PlainDocument({"a  <b>\t&c", "", "\"q\""}, DefaultCharFormat());
    const std::string html = WriteHtml(document);
    // Blanks and tabs are kept as they are.
    EXPECT_NE(html.find("white-space:pre-wrap"), std::string::npos);
    // The leading > closes the span's opening tag, so the match covers the run's whole text up to
    // the paragraph's end.
    EXPECT_NE(html.find(">a  &lt;b&gt;\t&amp;c</span></p>"), std::string::npos) << html;
    EXPECT_NE(html.find(">&quot;q&quot;</span></p>"), std::string::npos) << html;
    // One paragraph per line; the empty one marked for Qt's reader.
    EXPECT_EQ(Count(html, "<p "), 3u);
    EXPECT_NE(html.find("-qt-paragraph-type:empty\"><br></p>"), std::string::npos) << html;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

} // namespace
} // namespace protocol::test
