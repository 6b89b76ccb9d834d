#include "window/protocol/DocumentConversion.h"

#include "window/protocol/ProtocolFontSize.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace protocol {
namespace {

QColor ToColour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

Rgb ToRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return Rgb{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue())};
}

// Pixels of a 96 dpi screen to half points.
int HalfPointsOfPixels(double pixels)
{
    return static_cast<int>(std::lround(pixels * 72.0 / 96.0 * 2.0));
}

struct FormatOrder {
    bool operator()(const CharFormat& a, const CharFormat& b) const
    {
        auto key = [](const CharFormat& f) {
            return std::tie(f.face, f.halfPoints, f.bold, f.italic, f.underline, f.strikeOut,
                            f.color.red, f.color.green, f.color.blue, f.charset);
        };
        return key(a) < key(b);
    }
};

// Adds a piece of a paragraph's text to the document, starting a new line at
// each line separator and leaving embedded objects out.
void AppendFragment(Document& document, QStringView text, const CharFormat& format)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text[i];
        if (!end && c != QChar::LineSeparator && c != QChar::ObjectReplacementCharacter)
            continue;
        if (i > start)
            document.lines.back().Append(text.mid(start, i - start).toUtf8().toStdString(), format);
        if (!end && c == QChar::LineSeparator)
            document.lines.emplace_back();
        start = i + 1;
    }
}

// Each face name made into a QString once: the formats that use it share that
// one, as the runs share the name.
class FamilyNames {
public:
    const QString& Of(const FaceName& face)
    {
        auto found = names_.find(face);
        if (found == names_.end())
            found = names_.emplace(face, QString::fromStdString(face.str())).first;
        return found->second;
    }

private:
    std::unordered_map<FaceName, QString> names_;
};

QTextCharFormat ToCharFormat(const CharFormat& format, FamilyNames& families)
{
    static const CharFormat kDefault = DefaultCharFormat();
    QTextCharFormat result;
    if (format.face != kDefault.face)
        result.setFontFamilies(QStringList{families.Of(format.face)});
    if (format.halfPoints != kDefault.halfPoints)
        result.setFontPointSize(format.halfPoints / 2.0);
    if (format.bold != kDefault.bold)
        result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    if (format.italic != kDefault.italic)
        result.setFontItalic(format.italic);
    if (format.underline != kDefault.underline)
        result.setFontUnderline(format.underline);
    if (format.strikeOut != kDefault.strikeOut)
        result.setFontStrikeOut(format.strikeOut);
    if (format.color != kDefault.color)
        result.setForeground(ToColour(format.color));
    if (format.charset != kDefault.charset)
        result.setProperty(kCharsetProperty, format.charset);
    CapFontSize(result);
    return result;
}

} // namespace

QTextCharFormat ToCharFormat(const CharFormat& format)
{
    FamilyNames families;
    return ToCharFormat(format, families);
}

CharFormat FromCharFormat(const QTextCharFormat& format)
{
    CharFormat result = DefaultCharFormat();
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.front().isEmpty())
            result.face = families.front().toStdString();
    } else if (const QString family = format.stringProperty(QTextFormat::FontFamily); !family.isEmpty()) {
        result.face = family.toStdString();
    }
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        result.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2.0));
    else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
        result.halfPoints = HalfPointsOfPixels(format.intProperty(QTextFormat::FontPixelSize));
    if (format.hasProperty(QTextFormat::FontWeight))
        result.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        result.italic = format.fontItalic();
    if (format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle))
        result.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        result.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        result.color = ToRgb(format.foreground().color());
    if (format.hasProperty(kCharsetProperty))
        result.charset = format.intProperty(kCharsetProperty);
    return result;
}

Document FromTextDocument(const QTextDocument& source)
{
    return FromTextRange(source, 0, source.characterCount() - 1);
}

Document FromTextRange(const QTextDocument& source, int from, int to)
{
    Document document;
    if (to < from)
        return document;
    const QTextBlock first = source.findBlock(from);
    const QTextBlock last = source.findBlock(to);
    if (!first.isValid())
        return document;
    document.lines.reserve(static_cast<std::size_t>((last.isValid() ? last : source.lastBlock()).blockNumber() -
                                                    first.blockNumber() + 1));
    // A document uses few distinct formats; each is converted once.
    std::unordered_map<int, CharFormat> formats;
    // Formats that differ in anything but the face share its name.
    std::unordered_set<FaceName> faces;
    const QList<QTextFormat> all = source.allFormats();
    for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
        document.lines.emplace_back();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            const int index = fragment.charFormatIndex();
            auto found = formats.find(index);
            if (found == formats.end()) {
                CharFormat format = FromCharFormat(all.value(index).toCharFormat());
                format.face = *faces.insert(format.face).first;
                found = formats.emplace(index, std::move(format)).first;
            }
            const QString text = fragment.text();
            AppendFragment(document, QStringView(text).mid(start - fragment.position(), end - start), found->second);
        }
    }
    return document;
}

void InsertDocument(QTextCursor& cursor, const Document& document)
{
    std::map<CharFormat, QTextCharFormat, FormatOrder> formats;
    FamilyNames families;
    bool first = true;
    for (const Line& line : document.lines) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const Run& run : line.runs) {
            auto found = formats.find(run.format);
            if (found == formats.end())
                found = formats.emplace(run.format, ToCharFormat(run.format, families)).first;
            cursor.insertText(QString::fromStdString(run.text), found->second);
        }
    }
}

void FillTextDocument(QTextDocument& target, const Document& document)
{
    QTextCursor cursor(&target);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!target.isEmpty() && !document.lines.empty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    InsertDocument(cursor, document);
    cursor.endEditBlock();
}

} // namespace protocol
