#include "window/widgets/PictureIcon.h"

#include "window/widgets/CompiledPictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPalette>

#include <utility>

QPixmap ReadOwnPicture(const QString& file, const char* format)
{
    // A reader left to find the format itself offers the file to every image
    // plugin first.
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap EmbossedPicture(const QPixmap& picture, const QColor& shadow, const QColor& highlight)
{
    const QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // The shape: the drawn pixels that are not light. Light ones (white
    // faces, glints) fall away, as in a monochrome copy of the picture.
    const auto inShape = [](QRgb pixel) { return qAlpha(pixel) >= 128 && qGray(pixel) < 192; };
    const QRgb shadowPixel = shadow.rgba();
    const QRgb highlightPixel = highlight.rgba();
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // The highlight copy first, so that the shape covers it where they meet.
        if (y + 1 < out.height()) {
            auto* below = reinterpret_cast<QRgb*>(out.scanLine(y + 1));
            for (int x = 0; x + 1 < width; ++x)
                if (inShape(from[x]))
                    below[x + 1] = highlightPixel;
        }
    }
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (inShape(from[x]))
                to[x] = shadowPixel;
    }
    QPixmap embossed = QPixmap::fromImage(out);
    embossed.setDevicePixelRatio(picture.devicePixelRatio());
    return embossed;
}

namespace {

// A picture's icon whose disabled look, the picture embossed, is made when a
// disabled control first asks for it: most pictures are never shown
// disabled (the window's own icon never is), and embossing them all made
// the window start later. Everything else is answered by an ordinary icon of
// the pictures, which gains the embossed copies when they are made, so that
// sizes and scales are chosen exactly as for any icon.
class PictureEngine final : public QIconEngine {
public:
    explicit PictureEngine(QList<QPixmap> renderings)
        : renderings_(std::move(renderings))
    {
        for (const QPixmap& rendering : renderings_)
            icon_.addPixmap(rendering);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        IconFor(mode).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return IconFor(mode).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        // Asked in device pixels: the control's size times the scale. The
        // icon is given the control's size and multiplies it itself.
        return IconFor(mode).pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size of the picture given for that size; an embossed copy has
        // the size of its picture.
        return icon_.pixmap(size, 1.0, ShapeMode(mode), state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon_.availableSizes(ShapeMode(mode), state);
    }

    bool isNull() override { return icon_.isNull(); }

    QIconEngine* clone() const override { return new PictureEngine(*this); }

private:
    PictureEngine(const PictureEngine& other) = default;

    // The mode whose pictures have the sizes of the given mode's.
    static QIcon::Mode ShapeMode(QIcon::Mode mode) { return mode == QIcon::Disabled ? QIcon::Normal : mode; }

    const QIcon& IconFor(QIcon::Mode mode)
    {
        if (mode == QIcon::Disabled && !embossed_) {
            const QPalette palette = QGuiApplication::palette();
            const QColor shadow = palette.color(QPalette::Disabled, QPalette::Dark);
            const QColor highlight = palette.color(QPalette::Disabled, QPalette::Light);
            for (const QPixmap& rendering : renderings_)
                icon_.addPixmap(EmbossedPicture(rendering, shadow, highlight), QIcon::Disabled);
            embossed_ = true;
        }
        return icon_;
    }

    QList<QPixmap> renderings_;
    QIcon icon_;
    bool embossed_ = false;
};

} // namespace

QIcon PictureIcon(const QString& name)
{
    return PictureIcon(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QIcon PictureIcon(const QString& name, qreal screenRatio)
{
    QList<QPixmap> renderings{QPixmap::fromImage(CompiledPicture(name))};
    // The sharper rendering only where a screen has more than one device
    // pixel to the point.
    if (screenRatio > 1.0) {
        QPixmap doubled = QPixmap::fromImage(CompiledPicture(name + QStringLiteral("@2x")));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            renderings << doubled;
        }
    }
    return QIcon(new PictureEngine(renderings));
}
