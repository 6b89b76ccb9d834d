/*
 * Flattens a document into one string for printing: the line count, then one row per line holding
 * its runs in order.
 */
#pragma once

#include "FuzzCheck.h"

#include "protocol/ProtocolDocument.h"

#include <string>

// A protocol document as text for a failure report: every run with its
// format and text.
inline std::string DescribeDocument(const protocol::Document& document)
{
    std::string out = std::to_string(document.lines.size()) + " lines";
    for (const protocol::Line& line : document.lines) {
        // A line without runs still gets its row, so the rows match the count.
        out += "\n ";
        for (const protocol::Run& run : line.runs) {
            const protocol::CharFormat& f = run.format;
            // A bold red run might read ["Arial" 20 cs0 b #255,0,0] "x"; flags that are off print
            // nothing.
            out += " [" + Quoted(f.face.str()) + " " + std::to_string(f.halfPoints) + " cs" + std::to_string(f.charset) +
                   (f.bold ? " b" : "") + (f.italic ? " i" : "") + (f.underline ? " u" : "") +
                   (f.strikeOut ? " s" : "") + " #" + std::to_string(f.color.red) + "," +
                   std::to_string(f.color.green) + "," + std::to_string(f.color.blue) + "] " + Quoted(run.text);
        }
    }
    return out;
}
