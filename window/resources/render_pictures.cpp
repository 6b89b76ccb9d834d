// Renders the SVG drawings in icons/ to the PNG pictures the program ships
// (16 px, and 32 px as "@2x" for high-density screens), so that the program
// needs no SVG engine at run time. Not part of the build; after changing a
// drawing, build it against Qt6::Gui and Qt6::Svg and run
//     render_pictures window/resources/icons window/resources/pictures
// then drop the "@2x" files of the pictures that are not button icons and
// compile the new pixels in (embed_pictures.cpp: the target embed-pictures).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString from = QString::fromLocal8Bit(argv[1]);
    const QString to = QString::fromLocal8Bit(argv[2]);
    for (const QFileInfo& file : QDir(from).entryInfoList({QStringLiteral("*.svg")})) {
        QSvgRenderer drawing(file.filePath());
        for (int scale : {1, 2}) {
            QImage image(drawing.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawing.render(&painter);
            painter.end();
            const QString suffix = scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
            image.save(to + QLatin1Char('/') + file.completeBaseName() + suffix);
        }
    }
    return 0;
}
