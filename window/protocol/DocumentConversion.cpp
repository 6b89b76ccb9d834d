#include "window/protocol/DocumentConversion.h"

#include "window/protocol/ProtocolFontSize.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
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
    // Only the three colour channels are kept; transparency is dropped.
    const QColor rgb = colour.toRgb();
    return Rgb{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue())};
}

// Pixels of a 96 dpi screen to half points.
int HalfPointsOfPixels(double pixels)
{
    // 16 pixels are 12 points and so 24 half points; 15 pixels come to 22.5, which lround takes to
    // 23.
    return static_cast<int>(std::lround(pixels * 72.0 / 96.0 * 2.0));
}

// Orders formats for the map in FillTextDocument. Every field that ToCharFormat reads must be in
// the key: two formats differing only in a field left out would count as equal, and the second
// would get the look of the first.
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
    // The loop runs one step past the end so that the last piece is appended by the same code.
    // "ab", a line separator and "c" give "ab" on the current line and "c" on a new one; an
    // embedded object between them would split the text into two pieces on the same line. The
    // document must already have a line, as the pieces go to the last one.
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
    // The reference stays valid while further names are added, since an unordered_map does not
    // move its elements when it grows.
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
    // Comes after the size has been set, because the cap applies to the finished format.
    CapFontSize(result);
    return result;
}

} // namespace

// For a single format; FillTextDocument calls the other overload to share the names between
// formats.
QTextCharFormat ToCharFormat(const CharFormat& format)
{
    FamilyNames families;
    return ToCharFormat(format, families);
}

CharFormat FromCharFormat(const QTextCharFormat& format)
{
    return FromCharFormat(format, DefaultCharFormat());
}

CharFormat FromCharFormat(const QTextCharFormat& format, const CharFormat& unset)
{
    CharFormat result = unset;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.front().isEmpty())
            result.face = families.front().toStdString();
    } else if (const QString family = format.stringProperty(QTextFormat::FontFamily); !family.isEmpty()) {
        result.face = family.toStdString();
    }
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
        result.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2.0));
    } else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0) {
        result.halfPoints = HalfPointsOfPixels(format.intProperty(QTextFormat::FontPixelSize));
    } else if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        // HTML's <font size="1"> to "7": -2 to +4 here.
        static constexpr int kHtmlHalfPoints[] = {16, 20, 24, 28, 36, 48, 72};
        const int adjustment = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment), -2, 4);
        result.halfPoints = kHtmlHalfPoints[adjustment + 2];
    }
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

namespace {

// Reads the lines of a QTextDocument, or of a part of it.
class LineReader {
public:
    LineReader(const QTextDocument& source, const CharFormat& unset)
        : all_(source.allFormats())
        , unset_(unset)
        , frames_(!source.rootFrame()->childFrames().isEmpty())
    {
    }

    // The characters [from, to) of a block, counted from the document's
    // start; a whole block when they are not given. A cell of a table
    // continues the line of its row after a tab, a further paragraph in the
    // cell after a blank.
    void Read(const QTextBlock& block, std::optional<std::pair<int, int>> range = std::nullopt)
    {
        // Only pasted rich text has tables; the protocol's own document,
        // of a million lines maybe, is not asked.
        QTextTable* table = frames_ ? QTextCursor(block).currentTable() : nullptr;
        if (table) {
            const QTextTableCell cell = table->cellAt(block.position());
            const bool firstInCell = cell.firstPosition() == block.position();
            if ((firstInCell && cell.column() == 0) || document_.lines.empty())
                document_.lines.emplace_back();
            else
                document_.lines.back().Append(firstInCell ? "\t" : " ", unset_);
        } else {
            document_.lines.emplace_back();
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString text = fragment.text();
            QStringView part(text);
            // A fragment's position takes a walk through the document, so
            // it is asked for only where the range cuts a block.
            if (range) {
                const int position = fragment.position();
                const int start = std::max(position, range->first);
                const int end = std::min(position + fragment.length(), range->second);
                if (start >= end)
                    continue;
                part = part.mid(start - position, end - start);
            }
            AppendFragment(document_, part, Format(fragment.charFormatIndex()));
        }
    }

    Document Take() { return std::move(document_); }
    Document& Lines() { return document_; }

private:
    // A document uses few distinct formats; each is converted once, and
    // formats that differ in anything but the face share its name.
    const CharFormat& Format(int index)
    {
        auto found = formats_.find(index);
        if (found == formats_.end()) {
            CharFormat format = FromCharFormat(all_.value(index).toCharFormat(), unset_);
            format.face = *faces_.insert(format.face).first;
            found = formats_.emplace(index, std::move(format)).first;
        }
        return found->second;
    }

    const QList<QTextFormat> all_;
    const CharFormat unset_;
    const bool frames_;
    std::unordered_map<int, CharFormat> formats_;
    std::unordered_set<FaceName> faces_;
    Document document_;
};

bool InTable(const QTextBlock& block)
{
    return block.isValid() && QTextCursor(block).currentTable() != nullptr;
}

} // namespace

Document FromTextDocument(const QTextDocument& source)
{
    return FromTextRange(source, 0, source.characterCount() - 1);
}

Document FromTextRange(const QTextDocument& source, int from, int to)
{
    if (to < from || !source.findBlock(from).isValid())
        return Document{};
    LineReader reader(source, DefaultCharFormat());
    const QTextBlock first = source.findBlock(from);
    const QTextBlock last = source.findBlock(to).isValid() ? source.findBlock(to) : source.lastBlock();
    reader.Lines().lines.reserve(static_cast<std::size_t>(last.blockNumber() - first.blockNumber() + 1));
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        // Only the first and the last block can be cut.
        const bool cut = block == first || block == last;
        reader.Read(block, cut ? std::optional(std::pair(from, to)) : std::nullopt);
        if (block == last)
            break;
    }
    return reader.Take();
}

Document FromPastedRichText(const QTextDocument& source, const CharFormat& unset)
{
    LineReader reader(source, unset);
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        // The empty paragraphs the reader puts before and after a table
        // hold no line of the text.
        if (block.length() == 1 && !InTable(block) && (InTable(block.previous()) || InTable(block.next())))
            continue;
        // A break at the end of a paragraph (<p>…<br></p>) ends nothing.
        if (block.text().endsWith(QChar::LineSeparator))
            reader.Read(block, std::pair(block.position(), block.position() + block.length() - 2));
        else
            reader.Read(block);
    }
    return reader.Take();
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
