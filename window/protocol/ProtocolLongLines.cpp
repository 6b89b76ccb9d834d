#include "window/protocol/ProtocolLongLines.h"

#include "core/protocol/ProtocolDocument.h"
#include "window/widgets/LongLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool IsLong(const QTextBlock& block)
{
    // The length counts the paragraph's end.
    return block.length() - 1 > kLongLine;
}

void Wrap(QPlainTextEdit& protocol, bool longLine)
{
    const QTextOption::WrapMode mode = WrapFor(longLine);
    if (protocol.wordWrapMode() != mode)
        protocol.setWordWrapMode(mode);
}

bool HasLongBlock(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsLong(block))
            return true;
    }
    return false;
}

} // namespace

void WrapForLine(QPlainTextEdit& protocol, QStringView line)
{
    if (line.size() > kLongLine)
        Wrap(protocol, true);
}

void WrapForLines(QPlainTextEdit& protocol, const protocol::Document& coming)
{
    for (const protocol::Line& line : coming.lines) {
        // UTF-16 units of the UTF-8 text: one per character, two beyond
        // the basic plane.
        qsizetype units = 0;
        for (const protocol::Run& run : line.runs)
            for (const char c : run.text) {
                const auto byte = static_cast<unsigned char>(c);
                units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
            }
        if (units > kLongLine) {
            Wrap(protocol, true);
            return;
        }
    }
}

void KeepLongLinesQuick(QPlainTextEdit& protocol)
{
    QTextDocument* document = protocol.document();
    Wrap(protocol, HasLongBlock(*document));

    // The change is reported before the window lays it out, so the wrap is
    // right when the new text is laid out. Only the paragraphs it touched are
    // looked at; the wrap goes back when no line can be long any more.
    QObject::connect(document, &QTextDocument::contentsChange, &protocol,
                     [edit = &protocol, document](int position, int, int added) {
                         if (edit->document() != document)
                             return;
                         if (document->characterCount() <= kLongLine + 1) {
                             Wrap(*edit, false);
                             return;
                         }
                         for (QTextBlock block = document->findBlock(position);
                              block.isValid() && block.position() <= position + added; block = block.next()) {
                             if (IsLong(block)) {
                                 Wrap(*edit, true);
                                 return;
                             }
                         }
                     });
}
