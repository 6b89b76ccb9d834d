/*
 * Builds the HTML by appending to one string, so the order of the calls is the order of the
 * markup. WriteHtml walks the lines and their runs, and AppendStyle turns a run's format into CSS.
 * Run text and face names are escaped by separate helpers because a face name sits inside both a
 * CSS string and an HTML attribute.
 */
#include "core/protocol/HtmlWriter.h"

#include <cstdio>

namespace protocol {
namespace {

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// A face name as a CSS string inside a double-quoted attribute.
void AppendFace(std::string& out, const std::string& face)
{
    out += '\'';
    for (const char c : face) {
        // The backslash is for the CSS string, the entities below are for HTML around it: a'b is
        // written as 'a\'b'.
        if (c == '\'' || c == '\\')
            out += '\\';
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    out += '\'';
}

void AppendStyle(std::string& out, const CharFormat& format)
{
    out += "font-family:";
    AppendFace(out, format.face.str());
    // Whole points and the half are written apart, in integers: 21 half points give "10" and then
    // ".5", 20 give "10".
    out += ";font-size:" + std::to_string(format.halfPoints / 2);
    if (format.halfPoints % 2 != 0)
        out += ".5";
    out += "pt;font-weight:";
    out += format.bold ? "700" : "400";
    out += ";font-style:";
    out += format.italic ? "italic" : "normal";
    out += ";text-decoration:";
    // Both decorations must share one declaration, since a second text-decoration would override
    // the first.
    if (format.underline && format.strikeOut)
        out += "underline line-through";
    else if (format.underline)
        out += "underline";
    else if (format.strikeOut)
        out += "line-through";
    else
        out += "none";
    // Room for "#", six hex digits and the terminating zero; (0, 0, 128) gives #000080.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", format.color.red, format.color.green, format.color.blue);
    out += ";color:";
    out += colour;
}

} // namespace

std::string WriteHtml(const Document& document)
{
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body><!--StartFragment-->";
    for (const Line& line : document.lines) {
        if (line.runs.empty()) {
            out += "<p style=\"margin:0;white-space:pre-wrap;-qt-paragraph-type:empty\"><br></p>";
            continue;
        }
        out += "<p style=\"margin:0;white-space:pre-wrap\">";
        for (const Run& run : line.runs) {
            out += "<span style=\"";
            AppendStyle(out, run.format);
            out += "\">";
            AppendEscaped(out, run.text);
            out += "</span>";
        }
        out += "</p>";
    }
    out += "<!--EndFragment--></body></html>";
    return out;
}

} // namespace protocol
