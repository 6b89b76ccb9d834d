#include "shell/PictureIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

QPixmap ReadOwnPicture(const QString& file, const char* format)
{
    // A reader left to find the format itself offers the file to every image
    // plugin first.
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon PictureIcon(const QString& name)
{
    QIcon icon;
    const QString base = QStringLiteral(":/pictures/") + name;
    icon.addPixmap(ReadOwnPicture(base + QStringLiteral(".png"), "png"));
    // The sharper rendering only where a screen has more than one device
    // pixel to the point; reading it costs as much as the picture itself.
    const QString doubled = base + QStringLiteral("@2x.png");
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(doubled)) {
        QPixmap pixmap = ReadOwnPicture(doubled, "png");
        pixmap.setDevicePixelRatio(2.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}
