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
#include <utility>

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

// A copy of protocol lines that writes each format on demand, as Qt's own
// copy of a text edit does.
class ProtocolMimeData : public QMimeData {
public:
    explicit ProtocolMimeData(Document fragment)
        : fragment_(std::move(fragment))
    {
    }

    QStringList formats() const override
    {
        return {QStringLiteral("text/plain"), QStringLiteral("text/html"), OfferedRichTextFormat()};
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == QLatin1String("text/plain"))
            return QString::fromStdString(fragment_.PlainText("\n"));
        if (format == QLatin1String("text/html"))
            return QString::fromStdString(WriteHtml(fragment_));
        if (format == OfferedRichTextFormat())
            return QByteArray::fromStdString(WriteRtf(fragment_));
        return QMimeData::retrieveData(format, type);
    }

private:
    const Document fragment_;
};

} // namespace

CharFormat PastedHtmlDefaults()
{
    CharFormat format = DefaultCharFormat();
    format.halfPoints = 24;
    format.bold = false;
    format.color = Rgb{};
    return format;
}

QMimeData* ToMimeData(Document fragment)
{
    return new ProtocolMimeData(std::move(fragment));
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
