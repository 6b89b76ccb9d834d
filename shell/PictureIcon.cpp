#include "shell/PictureIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>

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
    const auto inShape = [&source](int x, int y) {
        const QColor c = source.pixelColor(x, y);
        return c.alpha() >= 128 && qGray(c.rgb()) < 192;
    };
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (inShape(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixelColor(x + 1, y + 1, highlight);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (inShape(x, y))
                out.setPixelColor(x, y, shadow);
    QPixmap embossed = QPixmap::fromImage(out);
    embossed.setDevicePixelRatio(picture.devicePixelRatio());
    return embossed;
}

namespace {

// The picture in both looks: as drawn, and embossed for a disabled button.
void AddPicture(QIcon& icon, const QPixmap& picture)
{
    const QPalette palette = QGuiApplication::palette();
    icon.addPixmap(picture);
    icon.addPixmap(EmbossedPicture(picture, palette.color(QPalette::Disabled, QPalette::Dark),
                                   palette.color(QPalette::Disabled, QPalette::Light)),
                   QIcon::Disabled);
}

} // namespace

QIcon PictureIcon(const QString& name)
{
    QIcon icon;
    const QString base = QStringLiteral(":/pictures/") + name;
    AddPicture(icon, ReadOwnPicture(base + QStringLiteral(".png"), "png"));
    // The sharper rendering only where a screen has more than one device
    // pixel to the point; reading it costs as much as the picture itself.
    const QString doubled = base + QStringLiteral("@2x.png");
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(doubled)) {
        QPixmap pixmap = ReadOwnPicture(doubled, "png");
        pixmap.setDevicePixelRatio(2.0);
        AddPicture(icon, pixmap);
    }
    return icon;
}
