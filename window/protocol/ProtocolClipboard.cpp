#include "window/protocol/ProtocolClipboard.h"

#include "core/protocol/HtmlWriter.h"
#include "core/protocol/RtfReader.h"
#include "core/protocol/RtfWriter.h"
#include "core/text/FileIO.h"
#include "window/platform/RichTextClipboard.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolTextDocument.h"

#include <QMimeData>
#include <QRegularExpression>

#include <string_view>

namespace protocol {
namespace {

// Qt's HTML reader knows <s> for struck-out text but not <strike> and
// <del>, which LibreOffice and browsers write.
QString WithStrikeOutTags(QString html)
{
    static const QRegularExpression tags(QStringLiteral("<(/?)(?:strike|del)(?=[\\s>/])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return html.replace(tags, QStringLiteral("<\\1s"));
}

// LibreOffice ends its HTML with a NUL, as a C string; Qt's reader would
// take it for a character after the text.
QString HtmlText(QString html)
{
    if (const qsizetype end = html.indexOf(QChar(0)); end >= 0)
        html.truncate(end);
    return html;
}

} // namespace

CharFormat PastedHtmlDefaults()
{
    CharFormat format = DefaultCharFormat();
    format.halfPoints = 24;
    format.bold = false;
    format.color = Rgb{};
    return format;
}

QString PlainText(const Document& fragment)
{
    QString text;
    for (std::size_t i = 0; i < fragment.lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QString::fromStdString(fragment.lines[i].Text());
    }
    return text;
}

QMimeData* ToMimeData(const Document& fragment)
{
    auto* data = new QMimeData;
    data->setText(PlainText(fragment));
    data->setHtml(QString::fromStdString(WriteHtml(fragment)));
    data->setData(OfferedRichTextFormat(), QByteArray::fromStdString(WriteRtf(fragment)));
    return data;
}

std::optional<Document> FromMimeData(const QMimeData& data)
{
    for (const QString& format : PastedRichTextFormats()) {
        if (!data.hasFormat(format))
            continue;
        const QByteArray rtf = data.data(format);
        if (static_cast<std::uintmax_t>(rtf.size()) > kMaxReadBytes)
            continue;
        if (std::optional<Document> document = ReadRtf(std::string_view(rtf.constData(), rtf.size())))
            return document;
    }
    if (data.hasHtml()) {
        // A document of the protocol's kind reads nothing the HTML names
        // outside itself (pictures, style sheets).
        ProtocolTextDocument html;
        html.setUndoRedoEnabled(false);
        html.setHtml(WithStrikeOutTags(HtmlText(data.html())));
        return FromPastedRichText(html, PastedHtmlDefaults());
    }
    return std::nullopt;
}

} // namespace protocol
