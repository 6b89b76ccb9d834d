#include "window/protocol/ProtocolTextDocument.h"

#include "window/protocol/ProtocolFontSize.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextObjectInterface>

#include <algorithm>
#include <vector>

namespace {

// Pictures are named by an address of this scheme, which no reader of files
// or networks takes for one of its own.
const QString& PlaceholderName()
{
    static const QString name = QStringLiteral("quillar:picture");
    return name;
}

void DrawPlaceholder(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.restore();
}

// What every picture of a protocol document reads as.
const QImage& PlaceholderImage()
{
    static const QImage image = [] {
        QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        DrawPlaceholder(painter, QRectF(picture.rect()));
        return picture;
    }();
    return image;
}

// Draws pictures in the plain-text layout, which has no drawing of its own
// for them: a square box as high as the type's ascent.
class PicturePlaceholder : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QFont font = format.toCharFormat().font().resolve(document->defaultFont());
        const qreal side = QFontMetricsF(font).ascent();
        return QSizeF(side, side);
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override
    {
        DrawPlaceholder(*painter, rect);
    }
};

} // namespace

ProtocolTextDocument::ProtocolTextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDocumentLayout(new QPlainTextDocumentLayout(this));
    documentLayout()->registerHandler(QTextFormat::ImageObject, new PicturePlaceholder(this));
}

QVariant ProtocolTextDocument::loadResource(int type, const QUrl& name)
{
    // Pasted pictures are renamed to the placeholder (TameInsertedRichText);
    // what else asks here (a background, a style sheet of pasted HTML) gets
    // nothing and is left out.
    if (type == QTextDocument::ImageResource && name == QUrl(PlaceholderName()))
        return PlaceholderImage();
    return QVariant();
}

void TameInsertedRichText(QTextDocument& document, int from, int to)
{
    struct Change {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Changing formats splits and joins the fragments being walked, so the
    // changes are gathered first.
    std::vector<Change> changes;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (!fragment.isValid() || start >= end)
                continue;
            QTextCharFormat format = fragment.charFormat();
            bool changed = CapFontSize(format);
            if (format.isImageFormat()) {
                QTextImageFormat picture = format.toImageFormat();
                picture.setName(PlaceholderName());
                picture.clearProperty(QTextFormat::ImageWidth);
                picture.clearProperty(QTextFormat::ImageHeight);
                format = picture;
                changed = true;
            }
            if (changed)
                changes.push_back({start, end - start, format});
        }
    }
    QTextCursor cursor(&document);
    for (const Change& change : changes) {
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}

#include "ProtocolTextDocument.moc"
